// A thread object for one job that the main thread may wait for, such as decoding a file.
// Start (from BBThread) runs Job once on a worker of its own; the main thread polls Finished or
// blocks in Wait. Job has the worker's rules: no collected object, no shared string body.
#pragma once

#include <condition_variable>
#include <mutex>

#include "threads/thread.h"

class JobThread : public BBThread {
public:
    // True once the job has run and the worker has let go of this object.
    bool Finished();
    // Blocks until Finished; the job must have been started.
    void Wait();
    // For the end of the program: a job that has not begun never will (its worker, if started,
    // skips it and counts it as done), and one that has begun is waited for. Afterwards the
    // worker touches nothing but this object, which must live until Finished.
    void Stop();

protected:
    virtual void Job() = 0;

private:
    void Run__UNSAFE__() final;

    std::mutex mutex;
    std::condition_variable doneChanged;
    bool stopped = false;
    bool begun = false;
    bool done = false;
};
