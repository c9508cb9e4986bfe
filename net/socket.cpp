// The object-model socket: protocol words, state bits, and connect, send and receive queued on
// the socket's two operation queues.
#include "net/socket.h"

c_Socket* c_Socket::m_new(String protocol) {
    int kind;
    if (protocol == String(u"stream")) {
        kind = BBSocket::kStream;
    } else if (protocol == String(u"server")) {
        kind = BBSocket::kServer;
    } else if (protocol == String(u"datagram")) {
        kind = BBSocket::kDatagram;
    } else {
        bbError(String(u"Illegal socket protocol"));
    }
    gc_assign(m_socket, new BBSocket());
    if (!m_socket->Open(kind)) bbError(String(u"Socket open failed"));
    m_protocol = kind;
    m_state = kOpen;
    p_Start();
    return this;
}

c_Socket* c_Socket::m_new2(BBSocket* socket, int protocol, int state) {
    gc_assign(m_socket, socket);
    m_protocol = protocol;
    m_state = state;
    p_Start();
    return this;
}

void c_Socket::p_Start() {
    gc_assign(m_readQueue, (new c_AsyncQueue())->m_new(this));
    gc_assign(m_writeQueue, (new c_AsyncQueue())->m_new(this));
    bb_asyncevent_AddAsyncEventSource(this);
}

bool c_Socket::p_IsOpen() { return (m_state & kOpen) != 0; }

bool c_Socket::p_IsConnected() { return (m_state & kConnected) != 0; }

bool c_Socket::p_IsListening() { return (m_state & kListening) != 0; }

void c_Socket::p_Close() {
    if (m_state & kOpen) m_closePending = true;
    m_state = 0;
    close_when_idle();
}

// A worker may still be blocked on the handle: closing it now could let a new socket reuse the
// number under that worker's feet.
void c_Socket::close_when_idle() {
    if (!m_closePending || m_readQueue->p_Busy() || m_writeQueue->p_Busy()) return;
    m_socket->Close();
    m_closePending = false;
}

void c_Socket::p_ConnectAsync(String host, int port, c_IOnConnectComplete* listener) {
    if (!p_IsOpen() || p_IsConnected() || p_IsListening()) return;
    m_readQueue->p_Enqueue((new c_AsyncConnectOp())->m_new(m_socket, host, port, listener));
}

void c_Socket::p_ReceiveAsync(c_DataBuffer* buffer, int offset, int count, c_IOnReceiveComplete* listener) {
    if (!p_IsConnected()) return;
    m_readQueue->p_Enqueue((new c_AsyncReceiveOp())->m_new(m_socket, buffer, offset, count, listener));
}

void c_Socket::p_SendAsync(c_DataBuffer* buffer, int offset, int count, c_IOnSendComplete* listener) {
    if (!p_IsConnected()) return;
    m_writeQueue->p_Enqueue((new c_AsyncSendOp())->m_new(m_socket, buffer, offset, count, listener));
}

void c_Socket::p_UpdateAsyncEvents() {
    m_readQueue->p_UpdateAsyncEvents();
    m_writeQueue->p_UpdateAsyncEvents();
    close_when_idle();
    // Otherwise every socket ever made would stay polled and reachable for the rest of the run.
    if (finished()) bb_asyncevent_RemoveAsyncEventSource(this);
}

// Closed, nothing queued or waiting to complete, and both workers gone: nothing can reach the
// socket again, and no worker still touches its queues when the collector frees them.
bool c_Socket::finished() {
    return m_state == 0 && !m_closePending && m_readQueue->p_Idle() && m_writeQueue->p_Idle();
}

void c_Socket::p_OnConnectComplete2() { m_state |= kConnectedBits; }

void c_Socket::mark() {
    gc_mark_q(m_socket);
    gc_mark_q(m_readQueue);
    gc_mark_q(m_writeQueue);
}
