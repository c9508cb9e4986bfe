// The guards around every host call, the collector step after it, and the uncaught exception.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/fake_platform.h"

namespace {

// One row of the guard table: the host call, the flags before it, whether it reaches the delegate,
// and the flags after.
struct GuardCase {
    const char* call;
    bool started, suspended;
    bool reaches;                       // the delegate is called and one collector step follows
    bool startedAfter, suspendedAfter;
};

// Calls the host entry point named by the string; an unknown name makes no call.
void make_call(BBGame& host, const std::string& call) {
    if (call == "start") host.StartGame();
    if (call == "suspend") host.SuspendGame();
    if (call == "resume") host.ResumeGame();
    if (call == "update") host.UpdateGame();
    if (call == "render") host.RenderGame();
    if (call == "key") host.KeyEvent(1, 65);
    if (call == "mouse") host.MouseEvent(4, 0, 1, 2);
    if (call == "touch") host.TouchEvent(7, 0, 1, 2);
    if (call == "motion") host.MotionEvent(10, 0, 1, 2, 3);
    if (call == "discard") host.DiscardGraphics();
}

TEST(Dispatch, EachCallRunsOnlyInItsStatesAndChangesOnlyItsFlag) {
    // From the rows: start runs only when not started and sets started. Suspend needs started and
    // not suspended, and sets suspended. Resume needs both flags and clears suspended. Update
    // needs started and not suspended. Render, key, mouse and motion run when started, even while
    // suspended.
    const GuardCase cases[] = {
        {"start", false, false, true, true, false},
        {"start", true, false, false, true, false},
        {"suspend", false, false, false, false, false},
        {"suspend", true, false, true, true, true},
        {"suspend", true, true, false, true, true},
        {"resume", false, false, false, false, false},
        {"resume", false, true, false, false, true},
        {"resume", true, false, false, true, false},
        {"resume", true, true, true, true, false},
        {"update", false, false, false, false, false},
        {"update", true, false, true, true, false},
        {"update", true, true, false, true, true},
        {"render", false, false, false, false, false},
        {"render", true, true, true, true, true},
        {"key", false, false, false, false, false},
        {"key", true, true, true, true, true},
        {"mouse", false, false, false, false, false},
        {"mouse", true, true, true, true, true},
        {"touch", false, false, false, false, false},
        {"touch", true, false, true, true, false},
        {"motion", false, false, false, false, false},
        {"motion", true, true, true, true, true},
        {"discard", false, false, false, false, false},
        {"discard", true, false, true, true, false},
    };
    for (const GuardCase& c : cases) {
        // Labels any failure with the row's call and flags.
        SCOPED_TRACE(std::string(c.call) + (c.started ? " started" : "") + (c.suspended ? " suspended" : ""));
        FakePlatform platform;
        TestHost host(platform);
        std::vector<std::string> calls;
        // A fresh host per row; the logging delegate records one entry per call that reaches it.
        host.SetDelegate(new LoggingDelegate(&calls));
        host.started = c.started;
        host.suspended = c.suspended;
        make_call(host, c.call);
        EXPECT_EQ(calls.size(), c.reaches ? 1u : 0u);
        // A call that reaches the delegate is followed by exactly one collector step; a refused
        // call gets none.
        EXPECT_EQ(host.collections, c.reaches ? 1 : 0);
        EXPECT_EQ(host.started, c.startedAfter);
        EXPECT_EQ(host.suspended, c.suspendedAfter);
    }
}

TEST(Dispatch, EventArgumentsPassUnchanged) {
    FakePlatform platform;
    TestHost host(platform);
    std::vector<std::string> calls;
    host.SetDelegate(new LoggingDelegate(&calls));
    host.StartGame();
    host.KeyEvent(2, 0x1B0);
    host.MouseEvent(5, 2, 30.7f, 40.2f);
    host.TouchEvent(9, 3, 0, 0);
    // The key code 0x1B0 is logged in decimal as 432, and the touch's coordinates are not logged.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "key 2 432", "mouse 5 2 30 40", "touch 9 3"}));
}

// Events sent from inside a call (a window switch inside an update releases held keys) must not
// collect while the update is still running: one step, after the outermost call.
TEST(Dispatch, NestedCallsCollectOnceWhenTheOutermostReturns) {
    FakePlatform platform;
    TestHost host(platform);
    std::vector<std::string> calls;
    auto* delegate = new LoggingDelegate(&calls);
    int collectionsInside = -1;
    // Both key events run while the update is still on the stack, so they reach the delegate
    // without a collector step of their own.
    delegate->onUpdate = [&] {
        host.KeyEvent(2, 16);
        host.KeyEvent(2, 17);
        collectionsInside = host.collections;
    };
    host.SetDelegate(delegate);
    host.StartGame();
    host.UpdateGame();
    EXPECT_EQ(collectionsInside, 1);  // only the start's
    // One for the start and one after the outermost update returned, not one per nested key event.
    EXPECT_EQ(host.collections, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "key 2 16", "key 2 17"}));
}

// The line goes to standard output; the child sends it to standard error for the match.
TEST(DispatchDeathTest, UncaughtThrowablePrintsTheErrorLineAndExitsWithMinusOne) {
    EXPECT_EXIT(
        {
            dup2(2, 1);
            FakePlatform platform;
            TestHost host(platform);
            std::vector<std::string> calls;
            auto* delegate = new LoggingDelegate(&calls);
            delegate->onUpdate = [] { throw new ThrowableObject(); };
            host.SetDelegate(delegate);
            host.StartGame();
            host.UpdateGame();
        },
        ::testing::ExitedWithCode(255), "^Vorlan Runtime Error : Uncaught Vorlan Exception\n$");
}

}  // namespace
