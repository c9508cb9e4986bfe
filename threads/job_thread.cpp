#include "threads/job_thread.h"

#include <thread>

bool JobThread::Finished() { return m_state.load(std::memory_order_acquire) == kFinished; }

void JobThread::Wait() {
    {
        std::unique_lock<std::mutex> lock(mutex);
        doneChanged.wait(lock, [this] { return done; });
    }
    // The worker's last act, marking the state finished, follows the job at once.
    while (!Finished()) std::this_thread::yield();
}

// Waits only for a job that has begun: a worker that has not may be one whose thread could not
// be made, the failure that is ending the program, and would never come.
void JobThread::Stop() {
    std::unique_lock<std::mutex> lock(mutex);
    stopped = true;
    doneChanged.wait(lock, [this] { return !begun || done; });
}

void JobThread::Run__UNSAFE__() {
    std::unique_lock<std::mutex> lock(mutex);
    if (!stopped) {
        begun = true;
        lock.unlock();
        Job();
        lock.lock();
    }
    done = true;
    doneChanged.notify_all();
}
