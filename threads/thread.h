// A thread object: Start runs Run__UNSAFE__ once on a new detached operating-system thread.
// Nobody joins a worker; the main thread only reads the state word.
#pragma once

#include <atomic>

#include "runtime/runtime.h"

class BBThread : public Object {
public:
    enum { kNew = 0, kRunning = 1, kFinished = 2 };

    // Written by the starter (running) and by the worker as its last act (finished).
    std::atomic<int> m_state{kNew};
    // Not traced: whoever sets it keeps the object reachable by other means.
    Object* m_result = nullptr;

    // Does nothing while running; from new or finished, clears the result and starts a worker.
    // A worker that cannot be created ends the process (status -1).
    virtual void Start();
    virtual bool IsRunning();
    virtual Object* Result();
    virtual void SetResult(Object* result);
    // The worker's body; must not allocate collected objects nor touch shared string bodies.
    virtual void Run__UNSAFE__() {}

    // A copy with its own body, so that a worker never touches a body the main thread uses.
    static String Strdup(const String& s);

private:
    static void run(void* thread);
};

class c_Thread : public BBThread {
public:
    c_Thread* m_new() { return this; }
};

// The thin platform seam: starts entry(arg) on a new detached thread; false when it cannot.
bool bbStartThread(void (*entry)(void*), void* arg);
