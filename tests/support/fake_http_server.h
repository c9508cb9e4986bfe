// A scripted HTTP server for the client's tests: connections on 127.0.0.1 at a free port, served
// one after another on its own thread with plain POSIX sockets. Every wait is bounded.
#pragma once

#include <future>
#include <string>
#include <thread>
#include <vector>

struct ServerStep {
    enum Kind { ReadRequest, Send, Pause, Reset, Stall, Hold, Drip, DripOnce } kind;
    std::string bytes;  // Send, Drip, DripOnce
    int millis = 0;     // Pause
};

inline ServerStep read_request() { return {ServerStep::ReadRequest, "", 0}; }
inline ServerStep send(std::string bytes) { return {ServerStep::Send, std::move(bytes), 0}; }
inline ServerStep pause(int millis) { return {ServerStep::Pause, "", millis}; }
// Closes at once with a reset instead of an orderly close.
inline ServerStep reset() { return {ServerStep::Reset, "", 0}; }
// Waits until the client closes the connection.
inline ServerStep stall() { return {ServerStep::Stall, "", 0}; }
// Waits until the test calls release().
inline ServerStep hold() { return {ServerStep::Hold, "", 0}; }
// Sends the next byte of `bytes`, round and round, each time the test lets it (keep_dripping),
// until the client closes the connection.
inline ServerStep drip(std::string bytes) { return {ServerStep::Drip, std::move(bytes), 0}; }
// The same, but each byte only once, so that each arrives in a receive of its own.
inline ServerStep drip_once(std::string bytes) { return {ServerStep::DripOnce, std::move(bytes), 0}; }

class FakeHttpServer {
public:
    // The script runs on each of the first `connections` connections; each closes when it ends.
    explicit FakeHttpServer(std::vector<ServerStep> script, int connections = 1);
    ~FakeHttpServer();
    int port() const { return port_; }
    // Waits for the last connection's script to end; returns the bytes the client sent on it.
    std::string finish();
    // Lets a hold() step go on.
    void release() { released_.set_value(); }
    // Lets a drip() or drip_once() step send one more byte when `arrived`, the count of reply
    // bytes the client has taken, has grown since the last call: the reply keeps coming as fast
    // as the client takes it, so no single receive waits long.
    void keep_dripping(int arrived);
    // Whether a connection that no script took waits on the listener (with no connections to
    // serve, whether anything connected at all).
    bool connection_waiting() const;
    // A port on which nothing listens.
    static int unused_port();

private:
    // One connection; false when none came.
    bool serve(const std::vector<ServerStep>& script, const std::future<void>& released);

    int listener_ = -1;
    int port_ = 0;
    int drips_[2] = {-1, -1};  // a pipe: one token for each byte a drip() step may send
    int arrived_ = 0;
    std::string request_;
    std::promise<void> released_;
    std::thread thread_;
};
