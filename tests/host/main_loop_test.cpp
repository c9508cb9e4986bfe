// The main loop's schedule and focus rule, driven by a fake clock: the clock moves only when
// the loop sleeps, a swap takes its time, or a test's update moves it.
#include <gtest/gtest.h>

#include "tests/support/fake_platform.h"

namespace {

using Log = std::vector<std::string>;

// Every run logs these four entries before its first pass; Run checks them and strips them.
const Log kOpening = {"create", "show", "interval 1", "start"};
constexpr double kPeriod = 1.0 / 60;

// The platform and the delegate record into one log, platform.log, so their entries show in the
// order they happened; host is declared after platform, so platform is already built when host is
// built from it.
struct Loop {
    FakePlatform platform;
    TestHost host{platform};
    LoggingDelegate* delegate = new LoggingDelegate(&platform.log);

    // A clock at 0 would read as "no update scheduled".
    Loop() {
        platform.now = 1.0;
        host.SetDelegate(delegate);
    }

    // Runs the given number of passes and returns what happened after the opening.
    Log Run(int passes) {
        // The close flag is raised after this many passes; 0 ends the loop before any pass.
        platform.passesBeforeClose = passes;
        host.Run();
        Log& log = platform.log;
        EXPECT_EQ(Log(log.begin(), log.begin() + 4), kOpening);
        return Log(log.begin() + 4, log.end());
    }
};

Log concat(std::initializer_list<Log> parts) {
    Log all;
    for (const Log& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// With no rate set, nothing is scheduled, so even a half-second swap brings no sleep.
TEST(MainLoop, RateZeroRunsOneUpdatePerPassWithoutSleeping) {
    Loop loop;
    loop.platform.swapSeconds = 0.5;
    Log pass = {"render", "swap", "poll", "update"};
    EXPECT_EQ(loop.Run(3), concat({pass, pass, pass}));
}

TEST(MainLoop, OnTimeSleepsUntilEachUpdateIsDue) {
    Loop loop;
    loop.host.SetUpdateRate(60);
    loop.platform.swapSeconds = 0.005;
    // The schedule starts after the first swap, at 1.005; the second swap ends at 1.010 with
    // 11.667 ms left, slept as 11; the 0.667 ms cut off carries over, so the third pass waits
    // 12.333, slept as 12.
    Log log = loop.Run(3);
    // The first pass starts the schedule; each later one waits the rest of the period in whole
    // milliseconds and runs one update.
    EXPECT_EQ(log, concat({{"render", "swap", "poll", "update"},
                           {"render", "swap", "sleep 11", "poll", "update"},
                           {"render", "swap", "sleep 12", "poll", "update"}}));
}

TEST(MainLoop, TenPeriodsLateRunsFourUpdatesThenRestartsTheSchedule) {
    Loop loop;
    loop.host.SetUpdateRate(60);
    bool first = true;
    loop.delegate->onUpdate = [&] {
        if (first) loop.platform.now += 10 * kPeriod;
        first = false;
    };
    Log log = loop.Run(3);
    // Catch-up stops at four updates, not ten; the schedule then restarts, so the second pass
    // updates at once and the third sleeps a full 16.667 ms period, cut to 16.
    EXPECT_EQ(log, concat({{"render", "swap", "poll", "update", "update", "update", "update"},
                           {"render", "swap", "poll", "update"},
                           {"render", "swap", "sleep 16", "poll", "update"}}));
}

TEST(MainLoop, RateChangeInsideAnUpdateSkipsTheCatchUpAndRestartsNextPass) {
    Loop loop;
    loop.host.SetUpdateRate(60);
    bool first = true;
    loop.delegate->onUpdate = [&] {
        if (first) {
            loop.platform.now += 10 * kPeriod;
            loop.host.SetUpdateRate(30);
        }
        first = false;
    };
    Log log = loop.Run(3);
    // The rate change ends the catch-up after that one update; the third pass waits the new 33.333
    // ms period, cut to 33.
    EXPECT_EQ(log, concat({{"render", "swap", "poll", "update"},
                           {"render", "swap", "poll", "update"},
                           {"render", "swap", "sleep 33", "poll", "update"}}));
    EXPECT_DOUBLE_EQ(loop.host.updatePeriod, 1.0 / 30);
}

TEST(MainLoop, RateZeroAfterARateKeepsThePeriodAndUpdatesEveryPass) {
    Loop loop;
    loop.host.SetUpdateRate(60);
    loop.host.SetUpdateRate(0);
    // Rate zero keeps the period but clears nextUpdate to 0, which reads as nothing scheduled.
    EXPECT_DOUBLE_EQ(loop.host.updatePeriod, kPeriod);
    EXPECT_EQ(loop.host.nextUpdate, 0);
    EXPECT_EQ(loop.Run(2), concat({{"render", "swap", "poll", "update"}, {"render", "swap", "poll", "update"}}));
}

TEST(MainLoop, DelayUnderAMillisecondIsNoWait) {
    Loop loop;
    loop.host.SetUpdateRate(60);
    // Each swap leaves 0.9 ms of the period, which is 0 whole milliseconds, so no sleep is called
    // at all.
    loop.platform.swapSeconds = kPeriod - 0.0009;
    EXPECT_EQ(loop.Run(2), concat({{"render", "swap", "poll", "update"}, {"render", "swap", "poll", "update"}}));
    EXPECT_TRUE(loop.platform.sleeps.empty());
}

TEST(MainLoop, UnfocusedWindowNeverFocusedKeepsRunning) {
    Loop loop;
    loop.platform.focused = [] { return false; };
    Log pass = {"render", "swap", "poll", "update"};
    EXPECT_EQ(loop.Run(2), concat({pass, pass}));
    EXPECT_FALSE(loop.host.suspended);
}

TEST(MainLoop, FocusLossSuspendsOnceWaitsWithoutUpdatesAndRegainResumes) {
    Loop loop;
    loop.host.SetUpdateRate(60);
    std::vector<bool> focus = {true, false, false, true, true};
    size_t pass = 0;
    loop.platform.focused = [&] { return focus[pass++]; };
    loop.platform.swapSeconds = 0.005;
    Log log = loop.Run(5);
    // The pass that loses focus still sleeps and polls, then suspends instead of updating;
    // unfocused passes only wait; the pass that regains focus waits, resumes and updates without
    // sleeping.
    EXPECT_EQ(log, concat({{"render", "swap", "poll", "update"},
                           {"render", "swap", "sleep 11", "poll", "suspend"},
                           {"render", "swap", "wait"},
                           {"render", "swap", "wait", "resume", "update"},
                           {"render", "swap", "sleep 11", "poll", "update"}}));
}

TEST(MainLoop, CloseFlagEndsTheLoopBeforeAnyPass) {
    Loop loop;
    EXPECT_TRUE(loop.Run(0).empty());
}

}  // namespace
