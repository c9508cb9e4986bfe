#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/net/net_test_support.h"
#include "threads/job_thread.h"

namespace {

using namespace std::chrono_literals;

class CountingThread : public c_Thread {
public:
    std::atomic<int> m_runs{0};
    std::atomic<bool> m_release{false};
    void Run__UNSAFE__() override {
        m_runs.fetch_add(1);
        while (!m_release.load()) std::this_thread::sleep_for(100us);
    }
};

void wait_finished(BBThread* thread) {
    while (thread->IsRunning()) std::this_thread::sleep_for(100us);
}

TEST(Thread, StartRunsOnceWhileRunningAndAgainAfterFinishing) {
    CountingThread* thread = new CountingThread();
    thread->m_new();
    EXPECT_FALSE(thread->IsRunning());
    EXPECT_EQ(thread->m_state.load(), BBThread::kNew);

    thread->Start();
    EXPECT_TRUE(thread->IsRunning());
    thread->Start();  // running: no second worker
    while (thread->m_runs.load() < 1) std::this_thread::sleep_for(100us);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(thread->m_runs.load(), 1);
    thread->m_release = true;
    wait_finished(thread);
    EXPECT_EQ(thread->m_state.load(), BBThread::kFinished);

    thread->SetResult(thread);
    thread->Start();  // finished: runs again, result cleared first
    EXPECT_EQ(thread->Result(), nullptr);
    wait_finished(thread);
    EXPECT_EQ(thread->m_runs.load(), 2);
}

class CountingJob : public JobThread {
public:
    std::atomic<int> m_runs{0};
    void Job() override { m_runs.fetch_add(1); }
};

TEST(JobThread, StopWaitsForEveryWorkerMadeAndSkipsAJobNotBegun) {
    // Stopped right after its start, a worker has often not begun: it skips the job, and Stop
    // still waits until it has let go of the object.
    for (int round = 0; round < 100; ++round) {
        CountingJob* job = new CountingJob();
        job->Start();
        job->Stop();
        ASSERT_TRUE(job->Finished()) << "round " << round;
        EXPECT_LE(job->m_runs.load(), 1);
    }
    // Never started: Stop has nothing to wait for, and a later start skips the job.
    CountingJob* idle = new CountingJob();
    idle->Stop();
    EXPECT_EQ(idle->m_state.load(), BBThread::kNew);
    idle->Start();
    idle->Wait();
    EXPECT_EQ(idle->m_runs.load(), 0);
}

TEST(Thread, StrdupGivesAnUnsharedCopy) {
    String text(u"host");
    String copy = BBThread::Strdup(text);
    EXPECT_EQ(copy, text);
    EXPECT_FALSE(copy.SharesBodyWith(text));
    EXPECT_TRUE(BBThread::Strdup(String()).SharesBodyWith(String()));
}

}  // namespace
