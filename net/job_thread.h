// A thread object for one job that the main thread may wait for, such as decoding a file.
// Start (from BBThread) runs Job once on a worker of its own; the main thread polls Finished or
// blocks in Wait. Job has the worker's rules: no collected object, no shared string body.
#pragma once

#include <condition_variable>
#include <mutex>

#include "net/thread.h"

class JobThread : public BBThread {
public:
    // True once the job has run and the worker has let go of this object.
    bool Finished();
    // Blocks until Finished; the job must have been started.
    void Wait();

protected:
    virtual void Job() = 0;

private:
    void Run__UNSAFE__() final;

    std::mutex mutex;
    std::condition_variable doneChanged;
    bool done = false;
};
