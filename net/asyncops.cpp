// The socket operations: connect, send and receive.
#include "net/asyncevent.h"
#include "net/socket.h"

// The blocking connect happens later, on the queue's worker; this only records what it needs, with
// collected references stored through gc_assign.
c_AsyncConnectOp* c_AsyncConnectOp::m_new(BBSocket* socket, String host, int port,
                                          c_IOnConnectComplete* listener) {
    c_AsyncOp::m_new();
    gc_assign(m_socket, socket);
    m_host = host;
    m_port = port;
    gc_assign(m_listener, listener);
    return this;
}

// Runs on the worker thread; m_result is read by p_Complete on the main thread once the queue has
// published this operation as run.
void c_AsyncConnectOp::p_Execute__UNSAFE__(c_Socket*) {
    // An empty or over-long host must not reach connect (0.0.0.0 would find a local listener);
    // checking first also keeps the shared empty body's count out of this thread's reach.
    if (m_host.Length() == 0 || m_host.Length() >= 1024) {
        m_result = false;
        return;
    }
    String host = BBThread::Strdup(m_host);
    // The connect is given the string from BBThread::Strdup, not m_host itself.
    m_result = m_socket->Connect(host, m_port);
}

// On success the source socket's p_OnConnectComplete2 runs before the listener is called; on
// failure only the listener hears of it, with false.
void c_AsyncConnectOp::p_Complete(c_Socket* source) {
    if (m_result) source->p_OnConnectComplete2();
    m_listener->p_OnConnectComplete(m_result, source);
}

// m_host is a String, not a collected reference, so only the socket and the listener are marked.
void c_AsyncConnectOp::mark() {
    gc_mark_q(m_socket);
    gc_mark_q(m_listener);
}

// m_count starts as the requested length and holds the transfer's result once the operation has
// executed.
c_AsyncSocketIoOp* c_AsyncSocketIoOp::m_new(BBSocket* socket, c_DataBuffer* buffer, int offset, int count) {
    c_AsyncOp::m_new();
    gc_assign(m_socket, socket);
    gc_assign(m_buffer, buffer);
    m_offset = offset;
    m_count = count;
    return this;
}

void c_AsyncSocketIoOp::mark() {
    gc_mark_q(m_socket);
    gc_mark_q(m_buffer);
}

c_AsyncSendOp* c_AsyncSendOp::m_new(BBSocket* socket, c_DataBuffer* buffer, int offset, int count,
                                    c_IOnSendComplete* listener) {
    c_AsyncSocketIoOp::m_new(socket, buffer, offset, count);
    gc_assign(m_listener, listener);
    return this;
}

// Send's return value replaces the requested count, so the listener receives the result, not the
// request.
void c_AsyncSendOp::p_Execute__UNSAFE__(c_Socket*) { m_count = m_socket->Send(m_buffer, m_offset, m_count); }

void c_AsyncSendOp::p_Complete(c_Socket* source) {
    m_listener->p_OnSendComplete(m_buffer, m_offset, m_count, source);
}

void c_AsyncSendOp::mark() {
    // The base mark keeps the socket and buffer alive while the operation waits in the ring.
    c_AsyncSocketIoOp::mark();
    gc_mark_q(m_listener);
}

c_AsyncReceiveOp* c_AsyncReceiveOp::m_new(BBSocket* socket, c_DataBuffer* buffer, int offset, int count,
                                          c_IOnReceiveComplete* listener) {
    c_AsyncSocketIoOp::m_new(socket, buffer, offset, count);
    gc_assign(m_listener, listener);
    return this;
}

// c_HttpRequest reads 0 from this result as the server closing and a negative value as failure.
void c_AsyncReceiveOp::p_Execute__UNSAFE__(c_Socket*) { m_count = m_socket->Receive(m_buffer, m_offset, m_count); }

void c_AsyncReceiveOp::p_Complete(c_Socket* source) {
    m_listener->p_OnReceiveComplete(m_buffer, m_offset, m_count, source);
}

void c_AsyncReceiveOp::mark() {
    c_AsyncSocketIoOp::mark();
    gc_mark_q(m_listener);
}
