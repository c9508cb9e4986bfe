// Operation queues and the event pump. Each socket owns two queues (connect and receive; send);
// a queue's worker runs the queued operations' blocking part in order, and the pump, called on
// the main thread once per update, hands every executed operation to its listener.
#pragma once

#include <atomic>

#include "threads/thread.h"

class c_Socket;
class c_DataBuffer;
class BBSocket;

class c_IOnConnectComplete : public virtual gc_interface {
public:
    virtual void p_OnConnectComplete(bool connected, c_Socket* source) = 0;
};

class c_IOnSendComplete : public virtual gc_interface {
public:
    virtual void p_OnSendComplete(c_DataBuffer* data, int offset, int count, c_Socket* source) = 0;
};

class c_IOnReceiveComplete : public virtual gc_interface {
public:
    virtual void p_OnReceiveComplete(c_DataBuffer* data, int offset, int count, c_Socket* source) = 0;
};

class c_AsyncOp : public Object {
public:
    c_AsyncOp* m_new() { return this; }
    // Main thread, inside the pump: calls the listener.
    virtual void p_Complete(c_Socket* source) = 0;
    // Worker: the blocking part. Allocates no collected object, touches no shared string body.
    virtual void p_Execute__UNSAFE__(c_Socket* source) = 0;
};

class c_AsyncQueue : public c_Thread, public virtual c_IAsyncEventSource {
public:
    static constexpr int kSlots = 256;

    c_Socket* m_socket = nullptr;
    Array<c_AsyncOp*> m_ring;
    // complete <= run <= put in ring order. The main thread writes put and complete, the
    // worker writes run; each store is a release, each read of the other side's an acquire.
    std::atomic<int> m_put{0};
    std::atomic<int> m_complete{0};
    std::atomic<int> m_run{0};

    c_AsyncQueue* m_new(c_Socket* socket);
    // The 256th outstanding operation is the fatal error "AsyncQueue queue overflow!".
    void p_Enqueue(c_AsyncOp* op);
    // True while an operation waits to execute or is executing.
    bool p_Busy();
    // True when no operation waits to execute or to complete and no worker is running, so that
    // nothing but the main thread can touch the queue until more is queued.
    bool p_Idle();
    void Run__UNSAFE__() override;
    void p_UpdateAsyncEvents() override;
    void mark() override;
};

class c_AsyncConnectOp : public c_AsyncOp {
public:
    BBSocket* m_socket = nullptr;
    String m_host;
    int m_port = 0;
    c_IOnConnectComplete* m_listener = nullptr;
    bool m_result = false;

    c_AsyncConnectOp* m_new(BBSocket* socket, String host, int port, c_IOnConnectComplete* listener);
    void p_Complete(c_Socket* source) override;
    void p_Execute__UNSAFE__(c_Socket* source) override;
    void mark() override;
};

class c_AsyncSocketIoOp : public c_AsyncOp {
public:
    BBSocket* m_socket = nullptr;
    c_DataBuffer* m_buffer = nullptr;
    int m_offset = 0;
    int m_count = 0;  // replaced by the transfer's result when the operation executes

    c_AsyncSocketIoOp* m_new(BBSocket* socket, c_DataBuffer* buffer, int offset, int count);
    void mark() override;
};

class c_AsyncSendOp : public c_AsyncSocketIoOp {
public:
    c_IOnSendComplete* m_listener = nullptr;

    c_AsyncSendOp* m_new(BBSocket* socket, c_DataBuffer* buffer, int offset, int count,
                         c_IOnSendComplete* listener);
    void p_Complete(c_Socket* source) override;
    void p_Execute__UNSAFE__(c_Socket* source) override;
    void mark() override;
};

class c_AsyncReceiveOp : public c_AsyncSocketIoOp {
public:
    c_IOnReceiveComplete* m_listener = nullptr;

    c_AsyncReceiveOp* m_new(BBSocket* socket, c_DataBuffer* buffer, int offset, int count,
                            c_IOnReceiveComplete* listener);
    void p_Complete(c_Socket* source) override;
    void p_Execute__UNSAFE__(c_Socket* source) override;
    void mark() override;
};

// The registered sources (a collector root) and the source whose update is running (null
// outside the pump).
extern c_Stack3* bb_asyncevent__sources;
extern c_IAsyncEventSource* bb_asyncevent__current;

// A second registration of one source is the fatal error "Async event source is already active".
int bb_asyncevent_AddAsyncEventSource(c_IAsyncEventSource* source);
// Unregisters a source; nothing happens when it is not registered. Safe from inside the pump,
// also for the source being updated: the pump goes on with the source after it.
int bb_asyncevent_RemoveAsyncEventSource(c_IAsyncEventSource* source);
// The pump: updates every registered source; a call from inside the pump returns at once.
int bb_asyncevent_UpdateAsyncEvents();
