// A thread object for one job that the main thread may wait for, such as decoding a file.
// Start runs Job once on a worker of its own; the main thread polls Finished or blocks in Wait.
// Job has the worker's rules: no collected object, no shared string body.
#pragma once

#include <condition_variable>
#include <mutex>

#include "threads/thread.h"

class JobThread : public BBThread {
public:
    // As BBThread's; afterwards the worker is known to exist.
    void Start() override;
    // True once the job has run and the worker has let go of this object.
    bool Finished();
    // Blocks until Finished; the job must have been started.
    void Wait();
    // For the end of the program: a job that has not begun never will, and a worker that was
    // made is waited for until it has let go of this object (one that skips its job ends at
    // once), so that the object may go afterwards. A worker that could not be made is not waited
    // for: that failure is ending the program, and the worker would never come.
    void Stop();

protected:
    virtual void Job() = 0;

private:
    void Run__UNSAFE__() final;

    std::mutex mutex;
    std::condition_variable doneChanged;
    bool launched = false;  // main thread only
    bool stopped = false;
    bool done = false;
};
