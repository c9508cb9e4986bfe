// The native socket layer on BSD sockets: blocking calls, interrupted calls retried, sends that
// never raise SIGPIPE, and on stream sockets one time limit for the whole exchange: each call
// may wait only for what is left of it.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "net/socket.h"

std::atomic<int> BBSocket::s_ioTimeoutMillis{20000};

namespace {

template <class Call>
long retry_interrupted(Call call) {
    long result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// A transfer's range must lie inside the buffer; anything else fails like a socket error.
bool range_ok(BBDataBuffer* buffer, int offset, int count) {
    return buffer && offset >= 0 && count >= 0 && offset <= buffer->m_length &&
           count <= buffer->m_length - offset;
}

using Clock = std::chrono::steady_clock;

constexpr Clock::time_point kNoDeadline = Clock::time_point::max();

// Microseconds left until the deadline, rounded up.
long long micros_left(Clock::time_point deadline) {
    return std::chrono::ceil<std::chrono::microseconds>(deadline - Clock::now()).count();
}

// Limits the next blocking call (option SO_RCVTIMEO or SO_SNDTIMEO) to the time left until the
// deadline; false, with errno ETIMEDOUT, once it has passed or an earlier call ran out of time.
bool limit_to_deadline(BBSocket* socket, int option) {
    if (!socket->m_timedOut && socket->m_deadline == kNoDeadline) return true;
    long long left = socket->m_timedOut ? 0 : micros_left(socket->m_deadline);
    if (left <= 0) {
        errno = ETIMEDOUT;
        return false;
    }
    timeval tv{static_cast<time_t>(left / 1000000), static_cast<suseconds_t>(left % 1000000)};
    ::setsockopt(socket->m_handle, SOL_SOCKET, option, &tv, sizeof tv);
    return true;
}

// The errors of a call that ended for want of time: the socket's own timer (EAGAIN, and
// EINPROGRESS for a connect) or the deadline.
bool ran_out_of_time(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINPROGRESS || error == ETIMEDOUT;
}

// One blocking call, retried when a signal interrupts it, every try limited to the time left. A
// call that runs out of time ends the exchange: the socket's timer may fire a little before the
// clock reaches the deadline, and a later call must not then find time left.
template <class Call>
long before_deadline(BBSocket* socket, int option, Call call) {
    long result = retry_interrupted([&]() -> long { return limit_to_deadline(socket, option) ? call() : -1; });
    if (result < 0 && ran_out_of_time(errno)) socket->m_timedOut = true;
    return result;
}

// A connect interrupted by a signal goes on in the background: wait for its outcome.
bool finish_interrupted_connect(int handle, Clock::time_point deadline) {
    pollfd wait{handle, POLLOUT, 0};
    auto millis = [&] {
        if (deadline == kNoDeadline) return -1;
        return static_cast<int>(std::max(0LL, (micros_left(deadline) + 999) / 1000));
    };
    int ready = static_cast<int>(retry_interrupted([&] { return ::poll(&wait, 1, millis()); }));
    if (ready == 0) errno = ETIMEDOUT;
    if (ready != 1) return false;
    int error = 0;
    socklen_t size = sizeof error;
    return ::getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

// Cut to 16 bits, a number outside 0..65535 would name another port (103667 would be 38131).
bool port_in_range(int port) { return port >= 0 && port <= 65535; }

void query_address(int handle, BBSocketAddress* address, bool remote) {
    sockaddr_in found{};
    found.sin_family = AF_INET;
    if (handle != -1) {
        socklen_t size = sizeof found;
        sockaddr* at = reinterpret_cast<sockaddr*>(&found);
        if ((remote ? ::getpeername(handle, at, &size) : ::getsockname(handle, at, &size)) != 0) {
            found = sockaddr_in{};
            found.sin_family = AF_INET;
        }
    }
    address->Set(found);
}

}  // namespace

bool bbResolveAddress(const String& host, int port, sockaddr_in* address) {
    *address = sockaddr_in{};
    address->sin_family = AF_INET;
    address->sin_addr.s_addr = htonl(INADDR_ANY);
    if (!port_in_range(port)) return false;
    address->sin_port = htons(static_cast<uint16_t>(port));
    if (host.Length() < 1 || host.Length() >= 1024) return false;
    std::string name = host.ToBytes();
    // A zero byte would silently cut the name short.
    if (name.find('\0') != std::string::npos) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    address->sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return true;
}

// POSIX sockets need no library start-up.
void BBSocket::InitSockets() {}

BBSocket::BBSocket() { InitSockets(); }

BBSocket::BBSocket(int handle) : m_handle(handle) { InitSockets(); }

BBSocket::~BBSocket() {
    if (m_handle != -1) ::close(m_handle);
}

bool BBSocket::Open(int protocol) {
    if (m_handle != -1 || protocol < 1) return false;
    int handle;
    if (protocol == kStream || protocol == kServer) {
        handle = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (handle == -1) return false;
        int one = 1;
        ::setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (protocol == kStream) m_timeoutMillis = s_ioTimeoutMillis;
    } else if (protocol == kDatagram) {
        handle = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
        if (handle == -1) return false;
    } else {
        return false;
    }
    m_handle = handle;
    m_protocol = protocol;
    return true;
}

void BBSocket::Close() {
    if (m_handle == -1) return;
    ::close(m_handle);
    m_handle = -1;
}

bool BBSocket::Bind(const String& host, int port) {
    if (!port_in_range(port)) return false;
    sockaddr_in address;
    bbResolveAddress(host, port, &address);
    return ::bind(m_handle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

bool BBSocket::Connect(const String& host, int port) {
    if (m_timeoutMillis > 0) m_deadline = Clock::now() + std::chrono::milliseconds(m_timeoutMillis);
    sockaddr_in address;
    // Port 0 names no service to connect to.
    if (port == 0 || !bbResolveAddress(host, port, &address)) return false;
    // A connect waits under the send time limit.
    if (!limit_to_deadline(this, SO_SNDTIMEO)) return false;
    if (::connect(m_handle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return true;
    bool connected = errno == EINTR && finish_interrupted_connect(m_handle, m_deadline);
    if (!connected && ran_out_of_time(errno)) m_timedOut = true;
    return connected;
}

bool BBSocket::Listen(int backlog) { return ::listen(m_handle, backlog) == 0; }

bool BBSocket::Accept() {
    m_accepted = static_cast<int>(retry_interrupted([&] { return ::accept(m_handle, nullptr, nullptr); }));
    return m_accepted >= 0;
}

BBSocket* BBSocket::Accepted() { return m_accepted < 0 ? nullptr : new BBSocket(m_accepted); }

int BBSocket::Send(BBDataBuffer* buffer, int offset, int count) {
    if (!range_ok(buffer, offset, count)) return -1;
    return static_cast<int>(before_deadline(this, SO_SNDTIMEO, [&] {
        return ::send(m_handle, buffer->m_data + offset, count, MSG_NOSIGNAL);
    }));
}

int BBSocket::Receive(BBDataBuffer* buffer, int offset, int count) {
    if (!range_ok(buffer, offset, count)) return -1;
    return static_cast<int>(
        before_deadline(this, SO_RCVTIMEO, [&] { return ::recv(m_handle, buffer->m_data + offset, count, 0); }));
}

int BBSocket::SendTo(BBDataBuffer* buffer, int offset, int count, BBSocketAddress* to) {
    if (!range_ok(buffer, offset, count)) return -1;
    return static_cast<int>(retry_interrupted([&] {
        return ::sendto(m_handle, buffer->m_data + offset, count, MSG_NOSIGNAL,
                        reinterpret_cast<sockaddr*>(&to->m_address), sizeof to->m_address);
    }));
}

int BBSocket::ReceiveFrom(BBDataBuffer* buffer, int offset, int count, BBSocketAddress* from) {
    if (!range_ok(buffer, offset, count)) return -1;
    sockaddr_in sender{};
    socklen_t size = sizeof sender;
    int n = static_cast<int>(retry_interrupted([&] {
        size = sizeof sender;
        return ::recvfrom(m_handle, buffer->m_data + offset, count, 0, reinterpret_cast<sockaddr*>(&sender), &size);
    }));
    from->Set(sender);
    return n;
}

void BBSocket::GetLocalAddress(BBSocketAddress* address) { query_address(m_handle, address, false); }

void BBSocket::GetRemoteAddress(BBSocketAddress* address) { query_address(m_handle, address, true); }

BBSocketAddress::BBSocketAddress() {
    BBSocket::InitSockets();
    m_address.sin_family = AF_INET;
}

void BBSocketAddress::Set(const String& host, int port) {
    bbResolveAddress(host, port, &m_address);
    m_valid = false;
}

void BBSocketAddress::Set(BBSocketAddress* other) { Set(other->m_address); }

void BBSocketAddress::Set(const sockaddr_in& address) {
    m_address = address;
    m_valid = false;
}

void BBSocketAddress::Validate() {
    if (m_valid) return;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&m_address.sin_addr);
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
    m_host = String(text);
    m_port = ntohs(m_address.sin_port);
    m_valid = true;
}
