#include "threads/job_thread.h"

#include <thread>

void JobThread::Start() {
    BBThread::Start();
    // Reached only with a worker made: a failure ends the program inside BBThread::Start.
    launched = true;
}

bool JobThread::Finished() { return m_state.load(std::memory_order_acquire) == kFinished; }

void JobThread::Wait() {
    {
        std::unique_lock<std::mutex> lock(mutex);
        doneChanged.wait(lock, [this] { return done; });
    }
    // The worker's last act, marking the state finished, follows the job at once.
    while (!Finished()) std::this_thread::yield();
}

void JobThread::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopped = true;
    }
    if (launched) Wait();
}

void JobThread::Run__UNSAFE__() {
    std::unique_lock<std::mutex> lock(mutex);
    if (!stopped) {
        lock.unlock();
        Job();
        lock.lock();
    }
    done = true;
    doneChanged.notify_all();
}
