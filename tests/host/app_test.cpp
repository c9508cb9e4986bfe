// The bb_app_* functions over the host: cached device size, date, rate, state and window.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/fake_platform.h"

namespace {

// Each test gets a fresh test host as the app module's game, and a cached device size of 0, so
// nothing cached by an earlier test leaks in. The destructor clears the pointer so no later call
// reaches a destroyed host.
struct App {
    FakePlatform platform;
    TestHost host{platform};
    App() {
        bb_app__game = &host;
        bb_app__devWidth = 0;
        bb_app__devHeight = 0;
    }
    ~App() { bb_app__game = nullptr; }
};

TEST(AppModule, DeviceSizeIsCachedUntilValidatedAgain) {
    App a;
    a.host.SetDeviceWindow(640, 480, 6);
    EXPECT_EQ(bb_app_DeviceWidth(), 0);
    bb_app_ValidateDeviceWindow(false);
    EXPECT_EQ(bb_app_DeviceWidth(), 640);
    EXPECT_EQ(bb_app_DeviceHeight(), 480);
    BBGlfwGame::OnWindowSize(nullptr, 640, 500);  // only the height changes
    // The window callback alone does not change the cache; the height stays 480 until the next
    // validation.
    EXPECT_EQ(bb_app_DeviceHeight(), 480);
    bb_app_ValidateDeviceWindow(true);
    EXPECT_EQ(bb_app_DeviceWidth(), 640);
    EXPECT_EQ(bb_app_DeviceHeight(), 500);
    bb_app_SetDeviceWindow(1366, 768, 1);  // re-reads the size at once
    EXPECT_EQ(bb_app_DeviceWidth(), 1366);
    EXPECT_EQ(bb_app_DeviceHeight(), 768);
}

TEST(AppModule, RateReachesTheHostSchedule) {
    App a;
    a.host.nextUpdate = 5;
    // The rate is stored in the module and passed to the host, which derives a period of 1/60 s
    // and resets its next update time from 5 to 0.
    bb_app_SetUpdateRate(60);
    EXPECT_EQ(bb_app__updateRate, 60);
    EXPECT_EQ(a.host.UpdateRate(), 60);
    EXPECT_DOUBLE_EQ(a.host.updatePeriod, 1.0 / 60);
    EXPECT_EQ(a.host.nextUpdate, 0);
    a.platform.now = 1.5;
    // 1.5 s on the fake clock reads as 1500 ms.
    EXPECT_EQ(bb_app_Millisecs(), 1500);
}

TEST(AppModule, GetDate2GivesSevenElementsTheLastZero) {
    App a;
    Array<int> date = bb_app_GetDate2();
    ASSERT_EQ(date.Length(), 7);
    // The date comes from the real clock, so only a lower bound on the year is checked.
    EXPECT_GE(date[0], 2024);
    EXPECT_EQ(date[6], 0);
}

TEST(AppModuleDeathTest, EndAppExitsWithStatusZeroAndNoOutput) {
    // With standard output joined to standard error, the "^$" pattern checks that neither stream
    // got any text before the exit with status 0.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            bb_app_EndApp();
        },
        ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
