#include "net/asyncevent.h"
#include "net/socket.h"

namespace {

int next_slot(int index) { return (index + 1) % c_AsyncQueue::kSlots; }

}  // namespace

c_AsyncQueue* c_AsyncQueue::m_new(c_Socket* socket) {
    c_Thread::m_new();
    gc_assign(m_socket, socket);
    gc_assign(m_ring, Array<c_AsyncOp*>(kSlots));
    return this;
}

void c_AsyncQueue::p_Enqueue(c_AsyncOp* op) {
    int put = m_put.load(std::memory_order_relaxed);
    m_ring.Set(put, op);
    put = next_slot(put);
    if (put == m_complete.load(std::memory_order_relaxed)) bbError(String(u"AsyncQueue queue overflow!"));
    // Publishes the filled slot to the worker.
    m_put.store(put, std::memory_order_release);
    Start();
}

bool c_AsyncQueue::p_Busy() {
    return m_run.load(std::memory_order_acquire) != m_put.load(std::memory_order_relaxed);
}

bool c_AsyncQueue::p_Idle() {
    int put = m_put.load(std::memory_order_relaxed);
    return m_run.load(std::memory_order_acquire) == put && m_complete.load(std::memory_order_relaxed) == put &&
           !IsRunning();
}

void c_AsyncQueue::Run__UNSAFE__() {
    int run = m_run.load(std::memory_order_relaxed);
    while (run != m_put.load(std::memory_order_acquire)) {
        m_ring[run]->p_Execute__UNSAFE__(m_socket);
        run = next_slot(run);
        // Publishes the operation's results to the main thread.
        m_run.store(run, std::memory_order_release);
    }
}

void c_AsyncQueue::p_UpdateAsyncEvents() {
    // A worker that was leaving its loop when work arrived started nothing: start it now.
    if (p_Busy()) Start();
    int complete = m_complete.load(std::memory_order_relaxed);
    while (complete != m_run.load(std::memory_order_acquire)) {
        c_AsyncOp* op = m_ring[complete];
        complete = next_slot(complete);
        // The slot is free again before the listener runs, so the listener may queue more.
        m_complete.store(complete, std::memory_order_release);
        op->p_Complete(m_socket);
    }
}

void c_AsyncQueue::mark() {
    gc_mark_q(m_socket);
    gc_mark_q(m_ring);
}
