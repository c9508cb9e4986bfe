// Window creation and re-creation, the swap interval, the cursor, and the display modes.
#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/support/fake_platform.h"

namespace {

using Window = StartedHost;

// The fake desktop is 1366 x 768, so a 640 x 480 window is centred at (1366-640)/2 = 363 and
// (768-480)/2 = 144; it is created hidden, then shown, then given the stored interval 1.
TEST(Window, FirstWindowIsCentredShownAndCounted) {
    Window w;
    int seq = glfwGraphicsSeq;
    w.host.SetDeviceWindow(640, 480, 6);
    const WindowHints& h = w.platform.lastHints;
    EXPECT_EQ(w.platform.lastTitle, "Zarnoflicker");
    EXPECT_TRUE(h.resizable && h.decorated && h.doubleBuffer);
    EXPECT_FALSE(h.floating || h.visible);
    EXPECT_EQ(h.depthBits, 0);
    EXPECT_EQ(h.monitor, -1);
    EXPECT_EQ(w.platform.windowX, 363);
    EXPECT_EQ(w.platform.windowY, 144);
    EXPECT_EQ(w.platform.log, (std::vector<std::string>{"create", "show", "interval 1"}));
    EXPECT_EQ(glfwGraphicsSeq, seq + 1);
    EXPECT_EQ(w.host.GetDeviceWidth(), 640);
    EXPECT_EQ(w.host.GetDeviceHeight(), 480);
    EXPECT_FALSE(w.host.focusSeen);
}

TEST(Window, FlagsBecomeHintsAndAMonitor) {
    struct Case {
        int flags, monitors;
        int monitor;
        bool visible;
    };
    // Each case gives the flags, the monitors the fake reports, and the expected monitor and
    // visibility: a full-screen window goes on a monitor and is created visible, while with no
    // monitor it falls back to a hidden, placed window.
    const Case cases[] = {
        {1, 1, 0, true},
        {1 | 64, 2, 1, true},
        {1 | 64, 1, 0, true},  // no second monitor: the last one
        {1, 0, -1, false},     // no monitor at all: a window
    };
    for (const Case& c : cases) {
        Window w;
        w.platform.monitors = c.monitors;
        w.host.SetDeviceWindow(1366, 768, c.flags);
        EXPECT_EQ(w.platform.lastHints.monitor, c.monitor) << c.flags << " on " << c.monitors;
        EXPECT_EQ(w.platform.lastHints.visible, c.visible);
        EXPECT_EQ(w.platform.windowX != -1, !c.visible);  // only a window is placed
    }
    Window w;
    // Together these flags give a floating, undecorated, fixed-size window with 32 depth bits and
    // no double buffering.
    w.host.SetDeviceWindow(100, 100, 8 | 16 | 32);
    EXPECT_TRUE(w.platform.lastHints.floating);
    EXPECT_EQ(w.platform.lastHints.depthBits, 32);
    EXPECT_FALSE(w.platform.lastHints.doubleBuffer);
    EXPECT_FALSE(w.platform.lastHints.resizable || w.platform.lastHints.decorated);
}

// Of the four keys the fake reports, three held, two key-up events are expected, both before the
// old window is destroyed; the full-screen window needs no show, and focusSeen starts over.
TEST(Window, RecreationReleasesHeldKeysBeforeTheOldWindowGoes) {
    Window w;
    w.host.SetDeviceWindow(640, 480, 6);
    w.host.focusSeen = true;
    w.platform.keysHeld = {{65, true}, {344, true}, {346, true}, {290, false}};
    w.platform.log.clear();
    w.platform.keysAsked.clear();
    int seq = glfwGraphicsSeq;
    w.host.SetDeviceWindow(1366, 768, 1);
    EXPECT_EQ(w.platform.log, (std::vector<std::string>{"key 2 65", "key 2 16", "destroy", "create", "interval 1"}));
    // Only keys with a code are asked for: GLFW reports an error for keys it does not know.
    for (int key : w.platform.keysAsked) EXPECT_NE(BBGlfwGame::TransKey(key), 0) << key;
    EXPECT_EQ(w.platform.keysAsked.size(), 95u);
    EXPECT_EQ(glfwGraphicsSeq, seq + 1);
    EXPECT_FALSE(w.host.focusSeen);
    EXPECT_EQ(w.host.GetDeviceWidth(), 1366);
}

// The failure message goes to standard output, so standard output is pointed at standard error,
// where EXPECT_DEATH matches it.
TEST(WindowDeathTest, WindowThatCannotBeCreatedPrintsAndAborts) {
    EXPECT_DEATH(
        {
            dup2(2, 1);
            Window w;
            w.platform.failCreate = true;
            w.host.SetDeviceWindow(640, 480, 6);
        },
        "glfwCreateWindow FAILED!");
}

// With no window both settings are only stored; later the cursor change reaches the window at
// once, and an interval of -1 makes no interval call on creation.
TEST(Window, SwapIntervalAndCursorApplyOnlyToAWindow) {
    Window w;
    w.host.SetSwapInterval(0);
    w.host.SetMouseVisible(false);
    EXPECT_TRUE(w.platform.log.empty());
    w.host.SetDeviceWindow(640, 480, 6);
    EXPECT_EQ(w.platform.log.back(), "interval 0");  // the stored interval
    w.platform.log.clear();
    w.host.SetSwapInterval(-1);
    w.host.SetMouseVisible(false);
    w.host.SetDeviceWindow(640, 480, 6);
    EXPECT_EQ(w.platform.log, (std::vector<std::string>{"cursor off", "destroy", "create", "show"}));
}

// Each of the twelve units is cut to its low byte, so 0x20E9 becomes 0xE9, and the zero unit ends
// the URL, dropping the x.
TEST(Window, OpenUrlNarrowsToBytesAndStopsAtAZeroUnit) {
    Window w;
    const char16_t url[] = {'h', 't', 't', 'p', ':', '/', '/', 'a', '/', 0x20E9, 0, 'x'};
    w.host.OpenUrl(String(url, 12));
    EXPECT_EQ(w.platform.urls, (std::vector<std::string>{"http://a/\xe9"}));
}

// The host drops the 75 Hz mode and keeps three; EnumDisplayModes then keeps each size once,
// leaving 800 x 600 and 1024 x 768.
TEST(DisplayModes, OnlyRatesZeroAndSixtyAndEachSizeOnce) {
    Window w;
    w.platform.modes = {{800, 600, 8, 8, 8, 60}, {800, 600, 8, 8, 8, 75}, {800, 600, 5, 6, 5, 60}, {1024, 768, 8, 8, 8, 0}};
    Array<BBDisplayMode*> modes = w.host.GetDisplayModes();
    ASSERT_EQ(modes.Length(), 3);
    EXPECT_EQ(modes[2]->width, 1024);

    // The application module reads the host through bb_app__game; it is cleared afterwards so no
    // later test reaches this stack object.
    bb_app__game = &w.host;
    bb_app_EnumDisplayModes();
    ASSERT_EQ(bb_app__displayModes.Length(), 2);
    EXPECT_EQ(bb_app__displayModes[0]->p_Width(), 800);
    EXPECT_EQ(bb_app__displayModes[0]->p_Height(), 600);
    EXPECT_EQ(bb_app__displayModes[1]->p_Width(), 1024);
    EXPECT_EQ(bb_app_DesktopMode()->p_Width(), 1366);
    EXPECT_EQ(bb_app_DesktopMode()->p_Height(), 768);
    bb_app__game = nullptr;
}

// The fake's desktop is emptied before the host is built on it.
TEST(DisplayModes, NoDesktopModeIsZeroByZero) {
    FakePlatform platform;
    platform.desktop = {};
    TestHost host(platform);
    BBDisplayMode* desktop = host.GetDesktopMode();
    EXPECT_EQ(desktop->width, 0);
    EXPECT_EQ(desktop->height, 0);
    EXPECT_EQ(host.GetDisplayModes().Length(), 0);
}

}  // namespace
