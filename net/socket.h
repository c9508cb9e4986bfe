// IPv4 sockets: a native layer of thin blocking wrappers (BBSocket, BBSocketAddress) and the
// object-model socket (c_Socket), whose connect, send and receive run on its queues' workers
// and complete on the main thread through the event pump.
#pragma once

#include <netinet/in.h>

#include <atomic>
#include <chrono>

#include "net/asyncevent.h"
#include "net/databuffer.h"

class BBSocketAddress : public Object {
public:
    sockaddr_in m_address{};
    bool m_valid = false;  // true while m_host and m_port describe m_address
    String m_host;
    int m_port = 0;

    BBSocketAddress();
    // An unresolvable host gives 0.0.0.0; each Set clears the valid flag.
    void Set(const String& host, int port);
    void Set(BBSocketAddress* other);
    void Set(const sockaddr_in& address);
    void Validate();
};

class BBSocket : public Object {
public:
    enum { kStream = 1, kServer = 2, kDatagram = 3 };

    int m_handle = -1;
    int m_protocol = 0;
    int m_accepted = -1;
    // The time limit of the exchange on this socket, taken when it was opened as a stream
    // socket; 0 for none.
    int m_timeoutMillis = 0;
    // Set by Connect: the end of the exchange's time limit. A connect, send or receive that is
    // still waiting then fails with -1, and so does every later one.
    std::chrono::steady_clock::time_point m_deadline = std::chrono::steady_clock::time_point::max();
    // Set by the first call that runs out of time: the exchange is over, and every later call
    // fails at once whatever the clock says. Both workers, send and receive, may set it.
    std::atomic<bool> m_timedOut{false};

    // The time limit of one exchange (from the connect to the last byte) on stream sockets opened
    // from now on, so that neither a stalled nor a dripping peer holds a worker for longer.
    static std::atomic<int> s_ioTimeoutMillis;

    static void InitSockets();
    BBSocket();
    explicit BBSocket(int handle);
    ~BBSocket() override;

    bool Open(int protocol);
    void Close();
    // An empty host binds to any address; a port outside 0..65535 fails.
    bool Bind(const String& host, int port);
    // An empty, over-long or unresolvable host, or a port outside 1..65535, fails without any
    // connect call. Starts the exchange's time limit, the host's lookup included. Safe on a
    // worker: it only reads the host's units.
    bool Connect(const String& host, int port);
    bool Listen(int backlog);
    bool Accept();
    BBSocket* Accepted();
    // One blocking transfer: bytes moved, 0 when the peer has closed (receive), -1 on error and
    // once the exchange's time limit is over.
    int Send(BBDataBuffer* buffer, int offset, int count);
    int Receive(BBDataBuffer* buffer, int offset, int count);
    int SendTo(BBDataBuffer* buffer, int offset, int count, BBSocketAddress* to);
    int ReceiveFrom(BBDataBuffer* buffer, int offset, int count, BBSocketAddress* from);
    void GetLocalAddress(BBSocketAddress* address);
    void GetRemoteAddress(BBSocketAddress* address);
};

// Hosts of 1 to 1023 units, each cut to its low byte, looked up as IPv4; false (and address
// 0.0.0.0) for anything else or a failed lookup, and also (with port 0) for a port outside
// 0..65535.
bool bbResolveAddress(const String& host, int port, sockaddr_in* address);

class c_Socket : public Object, public virtual c_IAsyncEventSource {
public:
    enum { kOpen = 1, kConnectedBits = 6, kConnected = 4, kListening = 8 };

    BBSocket* m_socket = nullptr;
    int m_protocol = 0;
    int m_state = 0;
    c_AsyncQueue* m_readQueue = nullptr;   // connect and receive
    c_AsyncQueue* m_writeQueue = nullptr;  // send
    // Closed by p_Close while a queue still had work for the native socket: the native close
    // waits until both queues are idle.
    bool m_closePending = false;

    // "stream", "server" or "datagram"; other words are the fatal error "Illegal socket
    // protocol", a socket that cannot be opened is "Socket open failed".
    c_Socket* m_new(String protocol);
    c_Socket* m_new2(BBSocket* socket, int protocol, int state);
    void p_Start();
    bool p_IsOpen();
    bool p_IsConnected();
    bool p_IsListening();
    void p_Close();
    // Each queues its operation only in the right state; otherwise nothing at all happens.
    void p_ConnectAsync(String host, int port, c_IOnConnectComplete* listener);
    void p_ReceiveAsync(c_DataBuffer* buffer, int offset, int count, c_IOnReceiveComplete* listener);
    void p_SendAsync(c_DataBuffer* buffer, int offset, int count, c_IOnSendComplete* listener);
    void p_UpdateAsyncEvents() override;
    void p_OnConnectComplete2();
    void mark() override;

private:
    void close_when_idle();
    bool finished();
};
