// Operation queues and the pump with test operations: no sockets involved.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/net/net_test_support.h"

namespace {

using namespace std::chrono_literals;

// What the operations saw, kept outside the collector so the workers may write it.
struct Journal {
    std::mutex lock;
    std::vector<int> executed;
    std::vector<int> completed;
    // Counted apart from executed, so the waiting loops can read it without taking the lock.
    std::atomic<int> executedCount{0};
    // Taken where the Journal is built, on the test's thread, which is also the thread that pumps.
    std::thread::id mainThread = std::this_thread::get_id();
    bool completedOffMain = false;
    bool completedOutsidePump = false;
    // depth counts completions now on the stack. maxDepth goes above 1 only if a completion runs
    // inside another one.
    int depth = 0;
    int maxDepth = 0;
};

// A latch that the worker spins on. Setting open releases every waiter, and nothing closes it
// again.
struct Gate {
    std::atomic<bool> open{false};
    void wait() {
        while (!open.load()) std::this_thread::sleep_for(100us);
    }
};

// Records its id on the worker when it executes and on the pumping thread when it completes, and
// notes whether the completion ran off the main thread or outside the pump.
class TestOp : public c_AsyncOp {
public:
    Journal* m_journal = nullptr;
    int m_id = 0;
    Gate* m_gate = nullptr;  // execution waits for it when set
    // A collected one-byte buffer holding the id's low byte. A completion finds that byte intact
    // only if mark kept the buffer alive.
    c_DataBuffer* m_payload = nullptr;
    std::function<void()> m_onComplete;

    TestOp* m_new(Journal* journal, int id, Gate* gate = nullptr) {
        m_journal = journal;
        m_id = id;
        m_gate = gate;
        gc_assign(m_payload, (new c_DataBuffer())->m_new(1, false));
        m_payload->m_data[0] = static_cast<unsigned char>(id);
        return this;
    }
    void p_Execute__UNSAFE__(c_Socket*) override {
        // The wait comes before the lock, so a gated operation does not block readers of the
        // journal.
        if (m_gate) m_gate->wait();
        std::lock_guard<std::mutex> hold(m_journal->lock);
        m_journal->executed.push_back(m_id);
        m_journal->executedCount.fetch_add(1);
    }
    void p_Complete(c_Socket*) override {
        Journal& j = *m_journal;
        if (std::this_thread::get_id() != j.mainThread) j.completedOffMain = true;
        // A null current source means the completion ran outside the pump's walk.
        if (!bb_asyncevent__current) j.completedOutsidePump = true;
        EXPECT_EQ(m_payload->m_data[0], static_cast<unsigned char>(m_id));
        {
            std::lock_guard<std::mutex> hold(j.lock);
            j.completed.push_back(m_id);
        }
        // depth brackets the listener, so a completion started from inside it would show a
        // maxDepth of 2.
        ++j.depth;
        if (j.depth > j.maxDepth) j.maxDepth = j.depth;
        if (m_onComplete) m_onComplete();
        --j.depth;
    }
    // Keeps the payload alive through a collection while the operation waits in the queue.
    void mark() override { gc_mark_q(m_payload); }
};

// The queue is registered with the pump, so its completions arrive on the next update.
c_AsyncQueue* registered_queue() {
    c_AsyncQueue* queue = (new c_AsyncQueue())->m_new(nullptr);
    bb_asyncevent_AddAsyncEventSource(queue);
    return queue;
}

int completed(Journal& j) {
    std::lock_guard<std::mutex> hold(j.lock);
    return static_cast<int>(j.completed.size());
}

std::vector<int> sequence(int from, int to) {
    std::vector<int> ids;
    for (int i = from; i <= to; ++i) ids.push_back(i);
    return ids;
}

TEST(AsyncQueue, CompletesInQueueOrderOnTheMainThreadOnlyInsideThePump) {
    Journal journal;
    c_AsyncQueue* queue = registered_queue();
    for (int i = 1; i <= 20; ++i) queue->p_Enqueue((new TestOp())->m_new(&journal, i));
    while (journal.executedCount.load() < 20) std::this_thread::sleep_for(100us);
    // Extra time after all twenty executions, so any completion delivered without a pump would
    // show up here.
    std::this_thread::sleep_for(5ms);
    EXPECT_EQ(completed(journal), 0);

    // A single pump delivers all twenty completions, in the order they were queued.
    bb_asyncevent_UpdateAsyncEvents();
    EXPECT_EQ(journal.executed, sequence(1, 20));
    EXPECT_EQ(journal.completed, sequence(1, 20));
    EXPECT_FALSE(journal.completedOffMain);
    EXPECT_FALSE(journal.completedOutsidePump);
    EXPECT_EQ(bb_asyncevent__current, nullptr);
}

TEST(AsyncQueue, AnOperationExecutesOnlyAfterTheOneBeforeItReturned) {
    Journal journal;
    Gate gate;
    c_AsyncQueue* queue = registered_queue();
    queue->p_Enqueue((new TestOp())->m_new(&journal, 1, &gate));
    queue->p_Enqueue((new TestOp())->m_new(&journal, 2));
    pump_for(30);
    // Operation 1 is held at its gate, so operation 2 cannot execute either, and 30 ms of pumping
    // completes nothing.
    EXPECT_EQ(journal.executedCount.load(), 0);
    EXPECT_EQ(completed(journal), 0);
    gate.open = true;
    ASSERT_TRUE(pump_until([&] { return completed(journal) == 2; }));
    EXPECT_EQ(journal.executed, (std::vector<int>{1, 2}));
}

TEST(AsyncQueue, ListenersMayQueueMoreButNeverGetANestedCompletionOrPump) {
    Journal journal;
    c_AsyncQueue* queue = registered_queue();
    TestOp* first = (new TestOp())->m_new(&journal, 1);
    TestOp* third = (new TestOp())->m_new(&journal, 3);
    int completedDuringNestedPump = -1;
    first->m_onComplete = [&] {
        // Operation 2 is queued behind 3, so the completions arrive in the order 1, 3, 2.
        queue->p_Enqueue((new TestOp())->m_new(&journal, 2));
        // Operation 3 is ready, but a pump from inside a listener does nothing.
        int before = completed(journal);
        bb_asyncevent_UpdateAsyncEvents();
        completedDuringNestedPump = completed(journal) - before;
    };
    queue->p_Enqueue(first);
    queue->p_Enqueue(third);
    while (journal.executedCount.load() < 2) std::this_thread::sleep_for(100us);
    ASSERT_TRUE(pump_until([&] { return completed(journal) == 3; }));
    EXPECT_EQ(completedDuringNestedPump, 0);
    EXPECT_EQ(journal.completed, (std::vector<int>{1, 3, 2}));
    // A maxDepth of 1 shows that no completion ran inside first's listener.
    EXPECT_EQ(journal.maxDepth, 1);
}

// A worker held after its loop, as if it were just about to mark itself finished.
class LingeringQueue : public c_AsyncQueue {
public:
    Gate* m_exit = nullptr;
    std::atomic<bool> m_left{false};  // the worker has left its loop
    // Runs the base loop, then signals that it has left and holds at the gate, so IsRunning stays
    // true in between.
    void Run__UNSAFE__() override {
        c_AsyncQueue::Run__UNSAFE__();
        m_left = true;
        m_exit->wait();
    }
};

TEST(AsyncQueue, AnOperationQueuedWhileTheWorkerLeavesRunsAfterTheNextPump) {
    Journal journal;
    Gate exit;
    LingeringQueue* queue = new LingeringQueue();
    queue->m_new(nullptr);
    queue->m_exit = &exit;
    bb_asyncevent_AddAsyncEventSource(queue);
    queue->p_Enqueue((new TestOp())->m_new(&journal, 1));
    while (!queue->m_left.load()) std::this_thread::sleep_for(100us);
    queue->p_Enqueue((new TestOp())->m_new(&journal, 2));  // the worker still counts as running
    exit.open = true;
    while (queue->IsRunning()) std::this_thread::sleep_for(100us);
    // The worker that was leaving did not execute operation 2.
    EXPECT_EQ(journal.executedCount.load(), 1);
    // After the worker has finished, pumping must still get operation 2 executed and completed.
    ASSERT_TRUE(pump_until([&] { return completed(journal) == 2; }));
    EXPECT_EQ(journal.completed, (std::vector<int>{1, 2}));
    while (queue->IsRunning()) std::this_thread::sleep_for(100us);  // it still reads the gate
}

TEST(AsyncQueue, OperationsInFlightSurviveAFullCollection) {
    Journal journal;
    Gate gate;
    c_AsyncQueue* queue = registered_queue();
    for (int i = 1; i <= 5; ++i) queue->p_Enqueue((new TestOp())->m_new(&journal, i, i == 1 ? &gate : nullptr));
    // Operation 1 still holds the worker, so all five operations are in flight during the
    // collection.
    collect_everything();
    gate.open = true;
    ASSERT_TRUE(pump_until([&] { return completed(journal) == 5; }));
    EXPECT_EQ(journal.completed, sequence(1, 5));  // each checks its payload as it completes
}

TEST(AsyncQueue, StressManyQueuesManyOperations) {
    constexpr int kQueues = 4;
    constexpr int kOperations = 5000;  // per queue
    constexpr int kInFlight = 100;     // each completion queues the next one
    Journal journals[kQueues];
    int queued[kQueues] = {};
    std::function<void()> refills[kQueues];
    for (int q = 0; q < kQueues; ++q) {
        c_AsyncQueue* queue = registered_queue();
        // Each refill queues the next id until kOperations is reached. Calling it 100 times up
        // front keeps 100 outstanding, because each completion queues one more. The last 100
        // completions find 5000 already queued and add nothing.
        refills[q] = [&, q, queue] {
            if (queued[q] == kOperations) return;
            TestOp* op = (new TestOp())->m_new(&journals[q], ++queued[q]);
            // The operation gets a copy of the refill, so its completion queues the next
            // operation.
            op->m_onComplete = refills[q];
            queue->p_Enqueue(op);
        };
        for (int k = 0; k < kInFlight; ++k) refills[q]();
    }
    ASSERT_TRUE(pump_until(
        [&] {
            for (Journal& j : journals) {
                if (completed(j) < kOperations) return false;
            }
            return true;
        },
        60000));
    for (Journal& j : journals) {
        // Each queue keeps its own order even with four queues running at once.
        EXPECT_EQ(j.executed, sequence(1, kOperations));
        EXPECT_EQ(j.completed, sequence(1, kOperations));
        EXPECT_FALSE(j.completedOffMain);
    }
}

// A source that counts its updates and runs an action during each.
class CountingSource : public Object, public virtual c_IAsyncEventSource {
public:
    int m_updates = 0;
    std::function<void()> m_onUpdate;
    // The update is counted before the action runs, so a source that removes itself still records
    // its one update.
    void p_UpdateAsyncEvents() override {
        ++m_updates;
        if (m_onUpdate) m_onUpdate();
    }
};

// Sources removed during a pump, by themselves or by another, never make the pump skip or repeat
// one that is still registered.
TEST(EventPump, RemovalsDuringThePumpKeepItsWalk) {
    struct Case {
        const char* what;
        int remover;                // the source whose update removes
        std::vector<int> removed;   // in this order
        std::vector<int> updates;   // each source's updates in that pump
        bool pumps = false;         // the remover then calls the pump, which must do nothing
    };
    // Source 2 is removed before its turn comes, so in the "a later one" case it gets no update.
    // Removals of the remover itself or of earlier sources must not make the walk skip the next
    // source.
    const Case cases[] = {
        {"itself", 1, {1}, {1, 1, 1, 1}},
        {"an earlier one", 2, {0}, {1, 1, 1, 1}},
        {"a later one", 1, {2}, {1, 1, 0, 1}},
        {"itself and an earlier one", 2, {2, 0}, {1, 1, 1, 1}},
        {"an earlier one and itself", 2, {0, 2}, {1, 1, 1, 1}},
        {"the last, itself", 3, {3}, {1, 1, 1, 1}},
        {"one not registered", 1, {-1}, {1, 1, 1, 1}},
        {"itself, then pumps", 1, {1}, {1, 1, 1, 1}, true},
    };
    // The global list is swapped for a fresh one in each case and restored afterwards, so only
    // these four sources are walked here.
    c_Stack3* saved = bb_asyncevent__sources;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gc_assign(bb_asyncevent__sources, (new c_Stack3())->m_new());
        std::vector<CountingSource*> sources;
        for (int i = 0; i < 4; ++i) {
            sources.push_back(new CountingSource());
            bb_asyncevent_AddAsyncEventSource(sources.back());
        }
        CountingSource* stranger = new CountingSource();
        // Captures by reference; c, sources and stranger all outlive the pump that runs this.
        sources[c.remover]->m_onUpdate = [&] {
            for (int r : c.removed) bb_asyncevent_RemoveAsyncEventSource(r < 0 ? stranger : sources[r]);
            // The nested pump must do nothing, which the expected counts of 1 for every source
            // confirm.
            if (c.pumps) bb_asyncevent_UpdateAsyncEvents();
        };
        bb_asyncevent_UpdateAsyncEvents();
        std::vector<int> updates;
        for (CountingSource* source : sources) updates.push_back(source->m_updates);
        EXPECT_EQ(updates, c.updates);
        // Removing the stranger leaves four registered; the boolean adds back the one that was
        // subtracted for it.
        EXPECT_EQ(bb_asyncevent__sources->p_Length2(), 4 - static_cast<int>(c.removed.size()) + (c.removed[0] < 0));
        EXPECT_EQ(bb_asyncevent__current, nullptr);
        for (int r : c.removed) {
            if (r >= 0) {
                EXPECT_FALSE(bb_asyncevent__sources->p_Contains2(sources[r]));
            }
        }
    }
    gc_assign(bb_asyncevent__sources, saved);
}

}  // namespace
