#include "net/job_thread.h"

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

void JobThread::Run__UNSAFE__() {
    Job();
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
    doneChanged.notify_all();
}
