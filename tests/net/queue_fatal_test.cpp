// The queue's and the registry's fatal errors, each in a child process.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include "tests/net/net_test_support.h"
#include "threads/job_thread.h"

namespace {

// Does nothing on the worker and nothing at completion; it only takes up a place in the queue.
class NoOp : public c_AsyncOp {
public:
    void p_Execute__UNSAFE__(c_Socket*) override {}
    void p_Complete(c_Socket*) override {}
};

using AsyncQueueDeathTest = ::testing::Test;

TEST(AsyncQueueDeathTest, The256thOutstandingOperationIsFatal) {
    auto fill = [](int count) {
        c_AsyncQueue* queue = (new c_AsyncQueue())->m_new(nullptr);
        bb_asyncevent_AddAsyncEventSource(queue);
        for (int i = 0; i < count; ++i) queue->p_Enqueue(new NoOp());
        std::fputs("all queued\n", stderr);
        std::exit(0);
    };
    // Nothing pumps in the child, so no operation completes and all of them stay outstanding. 255
    // fit, and the 256th ends the process with code 255 and the overflow message.
    EXPECT_EXIT(fatal_child([&] { fill(255); }), ::testing::ExitedWithCode(0), "all queued");
    EXPECT_EXIT(fatal_child([&] { fill(256); }), ::testing::ExitedWithCode(255),
                "Vorlan Runtime Error : AsyncQueue queue overflow!\n");
}

TEST(AsyncQueueDeathTest, RegisteringASourceTwiceIsFatalAndTheFirstKeepsWorking) {
    int before = bb_asyncevent__sources->p_Length2();
    c_AsyncQueue* queue = (new c_AsyncQueue())->m_new(nullptr);
    bb_asyncevent_AddAsyncEventSource(queue);
    EXPECT_EXIT(fatal_child([&] { bb_asyncevent_AddAsyncEventSource(queue); }), ::testing::ExitedWithCode(255),
                "Vorlan Runtime Error : Async event source is already active\n");
    // The fatal second registration happened only in the child. The parent's list still holds the
    // queue once, and an operation on it completes through the pump.
    EXPECT_EQ(bb_asyncevent__sources->p_Length2(), before + 1);
    queue->p_Enqueue(new NoOp());
    EXPECT_TRUE(pump_until([&] { return queue->m_complete.load() == 1; }));
}

}  // namespace

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
namespace {

class IdleThread : public c_Thread {};

class IdleJob : public JobThread {
    void Job() override {}
};

// Leaves too little address space for a new thread's stack.
void StarveAddressSpace() {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    ASSERT_EQ(std::fscanf(statm, "%ld", &pages), 1);
    std::fclose(statm);
    // The limit becomes the address space in use now, plus 1 MiB. The space in use is the first
    // field of statm, counted in pages. For example, 1000 pages of 4096 bytes give 4096000 +
    // 1048576 bytes.
    limit.rlim_cur = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (1 << 20);
    setrlimit(RLIMIT_AS, &limit);
}

TEST(ThreadDeathTest, AThreadThatCannotBeCreatedEndsTheProcess) {
    auto starve = [] {
        StarveAddressSpace();
        (new IdleThread())->Start();
    };
    // The trailing $ requires the output to end right after the message.
    EXPECT_EXIT(fatal_child(starve), ::testing::ExitedWithCode(255), "\nCreateThread failed!\n$");
}

// Global, because the atexit handler cannot capture and must still reach the job.
IdleJob* jobWithoutWorker;

TEST(ThreadDeathTest, AJobWhoseWorkerCannotBeMadeIsNotWaitedForAtTheExitItCauses) {
    auto starve = [] {
        jobWithoutWorker = new IdleJob();
        // As the program's own steps before exit stop the decodes.
        std::atexit([] {
            jobWithoutWorker->Stop();
            std::fputs("stopped\n", stderr);
        });
        StarveAddressSpace();
        jobWithoutWorker->Start();
    };
    // The handler runs during the fatal exit, so Stop must return for a job whose worker never
    // started; its line then follows the message.
    EXPECT_EXIT(fatal_child(starve), ::testing::ExitedWithCode(255), "\nCreateThread failed!\nstopped\n$");
}

}  // namespace
#endif
