/*
 * Serves scripted replies over loopback TCP: the constructor binds a listener and starts a thread
 * that accepts connections one at a time and runs the same steps on each. The test thread lets
 * drip steps send through a pipe, one token per byte, and frees hold steps through a promise.
 * request_ is written by that thread and read by finish only after the join.
 */
#include "tests/support/fake_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

constexpr int kWaitMillis = 10000;

bool readable(int handle) {
    pollfd wait{handle, POLLIN, 0};
    return ::poll(&wait, 1, kWaitMillis) == 1;
}

int listening_socket(int* port) {
    int handle = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 from the zeroed address lets the kernel pick a free port, which getsockname reads
    // back below.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(handle, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(handle, 4) != 0) std::abort();
    ::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size);
    *port = ntohs(address.sin_port);
    return handle;
}

// Sends the next of `bytes` for each token read from `tokens`, until the client closes, a send
// fails, nothing happens for a while or, when `once`, the last byte has gone.
void drip_bytes(int client, int tokens, const std::string& bytes, bool once) {
    // next wraps to 0 after the last byte: for "ab", tokens send a, b, a, and so on, and with once
    // the loop returns after b.
    for (size_t next = 0;;) {
        pollfd wait[2] = {{client, POLLIN, 0}, {tokens, POLLIN, 0}};
        if (::poll(wait, 2, kWaitMillis) <= 0) return;
        char byte;
        // Bytes from the client are read and dropped only to notice its close, when recv gives 0.
        if (wait[0].revents != 0 && ::recv(client, &byte, 1, 0) <= 0) return;
        if (wait[1].revents != 0 && ::read(tokens, &byte, 1) == 1) {
            if (::send(client, &bytes[next], 1, MSG_NOSIGNAL) != 1) return;
            next = (next + 1) % bytes.size();
            if (once && next == 0) return;
        }
    }
}

// The head up to its blank line, then as many body bytes as its Content-Length names.
std::string read_head_and_body(int handle) {
    std::string request;
    char chunk[4096];
    size_t headEnd = std::string::npos;
    size_t wanted = 0;
    // For a head ending at 100 with Content-Length: 5, wanted is 100 + 4 + 5 = 109.
    while (headEnd == std::string::npos || request.size() < wanted) {
        if (!readable(handle)) break;
        ssize_t n = ::recv(handle, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        request.append(chunk, n);
        if (headEnd == std::string::npos && (headEnd = request.find("\r\n\r\n")) != std::string::npos) {
            size_t field = request.find("Content-Length: ");
            // 16 is the length of "Content-Length: "; a field past the head, or no field, counts
            // as an empty body.
            size_t length = field != std::string::npos && field < headEnd ? std::atoi(request.c_str() + field + 16) : 0;
            wanted = headEnd + 4 + length;
        }
    }
    return request;
}

}  // namespace

FakeHttpServer::FakeHttpServer(std::vector<ServerStep> script, int connections) {
    // The listener is bound before the thread starts, so port() is valid at once and early clients
    // wait in the backlog.
    listener_ = listening_socket(&port_);
    if (::pipe2(drips_, O_NONBLOCK) != 0) std::abort();
    thread_ = std::thread([this, connections, script = std::move(script), released = released_.get_future()] {
        // A connection that does not come within the bound ends the loop, so later connections are
        // not served.
        for (int i = 0; i < connections && serve(script, released); ++i) {
        }
    });
}

FakeHttpServer::~FakeHttpServer() {
    // The join comes before the pipe closes, so a drip step never reads a closed handle.
    finish();
    ::close(drips_[0]);
    ::close(drips_[1]);
}

std::string FakeHttpServer::finish() {
    if (thread_.joinable()) thread_.join();
    if (listener_ != -1) ::close(listener_);
    listener_ = -1;
    return request_;
}

void FakeHttpServer::keep_dripping(int arrived) {
    // Only growth counts: calls with 3, 3, then 5 write two tokens.
    if (arrived <= arrived_) return;
    arrived_ = arrived;
    char token = 0;
    if (::write(drips_[1], &token, 1) != 1) std::abort();
}

bool FakeHttpServer::connection_waiting() const {
    pollfd wait{listener_, POLLIN, 0};
    return ::poll(&wait, 1, 0) == 1;
}

int FakeHttpServer::unused_port() {
    int port = 0;
    ::close(listening_socket(&port));
    return port;
}

bool FakeHttpServer::serve(const std::vector<ServerStep>& script, const std::future<void>& released) {
    if (!readable(listener_)) return false;
    int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) return false;
    timeval limit{kWaitMillis / 1000, 0};
    ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    for (const ServerStep& step : script) {
        switch (step.kind) {
            case ServerStep::ReadRequest:
                request_ = read_head_and_body(client);
                break;
            case ServerStep::Send:
                for (size_t sent = 0; sent < step.bytes.size();) {
                    ssize_t n = ::send(client, step.bytes.data() + sent, step.bytes.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0) break;
                    sent += n;
                }
                break;
            case ServerStep::Pause:
                std::this_thread::sleep_for(std::chrono::milliseconds(step.millis));
                break;
            case ServerStep::Reset: {
                // Linger on with a time of 0 makes close reset the connection; the remaining steps
                // are skipped.
                linger hard{1, 0};
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                ::close(client);
                return true;
            }
            case ServerStep::Hold:
                // The future is shared by all connections: once release() runs, every later hold
                // passes at once.
                released.wait_for(std::chrono::milliseconds(kWaitMillis));
                break;
            case ServerStep::Drip:
            case ServerStep::DripOnce:
                drip_bytes(client, drips_[0], step.bytes, step.kind == ServerStep::DripOnce);
                break;
            case ServerStep::Stall: {
                char byte;
                while (readable(client) && ::recv(client, &byte, 1, 0) > 0) {
                }
                break;
            }
        }
    }
    ::close(client);
    return true;
}
