/*
 * Starts the runtime once per test program through a gtest global environment and drives the event
 * sources from the test's own thread. pump_until pumps until its condition holds or its deadline
 * passes, and pump_for pumps for a fixed time. fatal_child sets up a death test's child before its
 * fatal call.
 */
#include "tests/net/net_test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

class NetRuntime : public ::testing::Environment {
public:
    void SetUp() override {
        // Workers may be running: a death test's child starts afresh instead of forking them.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        bbInit();
        gc_mark();
    }
};

const auto* environment = ::testing::AddGlobalTestEnvironment(new NetRuntime);

}  // namespace

bool pump_until(const std::function<bool()>& done, int timeoutMillis) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
    while (!done()) {
        // The deadline is checked only after done() fails, so a condition that holds at the last
        // check returns true even past the deadline.
        if (std::chrono::steady_clock::now() > deadline) return false;
        bb_asyncevent_UpdateAsyncEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void pump_for(int millis) {
    pump_until([] { return false; }, millis);
}

void fatal_child(const std::function<void()>& call) {
    dup2(open("/dev/null", O_RDONLY), 0);
    dup2(2, 1);
    call();
}
