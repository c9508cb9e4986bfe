// c_App and c_GameDelegate: the devices made at the start, the update and render brackets, the
// events into the input device, and the back and close requests that end the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "app/app.h"
#include "audio/audio.h"
#include "graphics/graphics.h"
#include "tests/support/fake_platform.h"
#include "tests/support/test_application.h"

namespace {

using Log = std::vector<std::string>;

// A device that records the frame instead of drawing it.
class RecordingGraphics : public gxtkGraphics {
public:
    // Not owned; each Game points it at its own log before any call reaches the device.
    Log* log = nullptr;
    // The value BeginRender returns. In the render test, 0 runs the render without the graphics
    // module's frame, 1 runs it inside that frame, and 2 sets up the frame but skips the render.
    int mode = 1;
    int BeginRender() override {
        log->push_back("device begin");
        return mode;
    }
    int EndRender() override {
        log->push_back("device end");
        return 0;
    }
    int DiscardGraphics() override {
        log->push_back("discard");
        return 0;
    }
    // The graphics module's frame setup is seen through this call, logged as "module begin".
    int SetBlend(int) override {
        log->push_back("module begin");
        return 0;
    }
    int SetScissor(int, int, int, int) override { return 0; }
};

class RecordingAudio : public gxtkAudio {
public:
    Log* log = nullptr;
    int Suspend() override {
        log->push_back("audio suspend");
        return 0;
    }
    int Resume() override {
        log->push_back("audio resume");
        return 0;
    }
};

class RecordingApp : public c_App {
public:
    Log* log = nullptr;
    int p_OnCreate() override {
        log->push_back("create");
        return 0;
    }
    int p_OnResume() override {
        log->push_back("resume");
        return 0;
    }
    int p_OnUpdate() override {
        // Logs how often key 65 was hit and whether pad 0's button 0 is down, as the input device
        // reports them during the update.
        log->push_back("update hits " + std::to_string(bb_input_KeyHit(65)) + " pad " + std::to_string(bb_input_JoyDown(0, 0)));
        return 0;
    }
    int p_OnRender() override {
        // A non-null render device marks a render inside the graphics module's frame.
        log->push_back(bb_graphics_renderDevice ? "render in frame" : "render");
        return 0;
    }
};

// A started game with recording devices, reached through the real host dispatch.
struct Game {
    FakePlatform platform;
    TestHost host{platform};
    Log log;
    RecordingApp* app;
    RecordingGraphics* graphics;
    RecordingAudio* audio;

    // m_new on the app registers it with the host and makes bb_app__delegate. The delegate's
    // devices are then swapped for recording ones and installed as the module devices. Setting
    // started lets the host's guards pass without StartGame, so OnCreate never runs here.
    Game() {
        restart_modules();
        app = new RecordingApp();
        app->log = &log;
        app->m_new();
        graphics = new RecordingGraphics();
        graphics->log = &log;
        audio = new RecordingAudio();
        audio->log = &log;
        c_GameDelegate* d = bb_app__delegate;
        gc_assign(d->m_graphics, static_cast<gxtkGraphics*>(graphics));
        gc_assign(d->m_audio, static_cast<gxtkAudio*>(audio));
        gc_assign(d->m_input, (new c_InputDevice())->m_new());
        bb_graphics_SetGraphicsDevice(graphics);
        bb_input_SetInputDevice(d->m_input);
        host.started = true;
    }
    // Clearing the app lets the next Game register its own, since a second app while one is set is
    // a fatal error.
    ~Game() { bb_app__app = nullptr; }
};

TEST(GameDelegate, AppRegistersItsDelegateWithTheHost) {
    Game g;
    EXPECT_EQ(g.host.Delegate(), bb_app__delegate);
    EXPECT_EQ(bb_app__app, g.app);
}

TEST(GameDelegate, RenderModesDecideWhatRuns) {
    const std::pair<int, Log> cases[] = {
        {0, {"device begin", "render", "device end"}},
        {1, {"device begin", "module begin", "render in frame", "device end"}},
        {2, {"device begin", "module begin", "device end"}},
    };
    for (const auto& [mode, expected] : cases) {
        // A fresh game for each mode, so each log holds one frame only.
        Game g;
        g.graphics->mode = mode;
        g.host.RenderGame();
        EXPECT_EQ(g.log, expected) << "mode " << mode;
        // After each frame the render device is cleared again, whatever the mode.
        EXPECT_EQ(bb_graphics_renderDevice, nullptr);
    }
}

TEST(GameDelegate, UpdateSeesThisUpdatesHitsAndPadsThenClearsThem) {
    Game g;
    // Pad 0 gets 16 button bytes, all released, before one is pressed.
    g.platform.pads[0] = {{0, 0}, std::vector<unsigned char>(16, 0)};
    g.platform.pads[0].buttons[1] = 1;  // logical button 0
    g.host.SetDeviceWindow(640, 480, 6);
    g.host.KeyEvent(kKeyDown, 65);
    g.host.UpdateGame();
    g.host.UpdateGame();
    // The hit on key 65 counts in the first update only and is cleared for the second. The held
    // pad button is still seen in both updates.
    EXPECT_EQ(g.log, (Log{"update hits 1 pad 1", "update hits 0 pad 1"}));
    EXPECT_TRUE(bb_input_KeyDown(65));
    EXPECT_EQ(bb_app_DeviceWidth(), 640);  // the size is read before each update
}

TEST(GameDelegate, SuspendPausesTheSoundAndResumeTellsTheApp) {
    Game g;
    g.host.SuspendGame();
    g.host.ResumeGame();
    g.host.DiscardGraphics();
    // Suspend pauses the audio. Resume restarts the audio before the app's OnResume. Discard
    // reaches the graphics device.
    EXPECT_EQ(g.log, (Log{"audio suspend", "audio resume", "resume", "discard"}));
}

TEST(GameDelegate, EventsReachTheInputDevice) {
    Game g;
    g.host.KeyEvent(kKeyChar, 0x10026);
    g.host.KeyEvent(kKeyDown, 0x1B1);
    g.host.KeyEvent(kKeyUp, 0x1B0);
    g.host.MouseEvent(kMouseDown, 2, 3, 4);
    g.host.TouchEvent(kTouchDown, 5, 6, 7);
    g.host.MotionEvent(kAcceleration, 0, 1, 2, 3);
    c_InputDevice* input = bb_input_device;
    EXPECT_EQ(input->m_charQueue[0], 0x10026);
    EXPECT_TRUE(bb_input_KeyDown(0x1B1));
    // Mouse button 2 going down also holds key code 3.
    EXPECT_TRUE(bb_input_KeyDown(3));
    EXPECT_EQ(bb_input_MouseX(), 3);
    EXPECT_EQ(bb_input_TouchY(5), 7);
    // The acceleration event's second value lands in accelY.
    EXPECT_EQ(input->m_accelY, 2);
}

TEST(GameDelegateDeathTest, BackAndCloseRequestsEndWithStatusZero) {
    // A key-down of 0x1A0 or 0x1B0 ends the process with status 0 before the fallback _Exit(3) can
    // run.
    for (int code : {0x1A0, 0x1B0}) {
        EXPECT_EXIT(
            {
                Game g;
                g.host.KeyEvent(kKeyDown, code);
                std::_Exit(3);
            },
            ::testing::ExitedWithCode(0), "")
            << code;
    }
    // These codes, 0x1C0 among them, return normally, so the child reaches _Exit(3).
    for (int code : {0x1A1, 0x1B1, 0x1A0 + 0x20}) {
        EXPECT_EXIT(
            {
                Game g;
                g.host.KeyEvent(kKeyDown, code);
                std::_Exit(3);
            },
            ::testing::ExitedWithCode(3), "")
            << code;
    }
}

TEST(GameDelegateDeathTest, SecondApplicationIsAFatalError) {
    EXPECT_EXIT(
        {
            dup2(2, 1);
            freopen("/dev/null", "r", stdin);
            Game g;
            (new RecordingApp())->m_new();
        },
        ::testing::ExitedWithCode(255), "Vorlan Runtime Error : App has already been created");
}

// The real start: every device exists and the size and modes are read before the app's creation.
TEST(GameDelegate, StartMakesTheDevicesBeforeTheAppsCreation) {
    FakePlatform platform;
    platform.modes = {{800, 600, 8, 8, 8, 60}};
    TestHost host(platform);
    restart_modules();
    // Records, at creation time, which module devices exist, the cached width, the number of
    // display modes and the desktop mode's width.
    struct CreatingApp : c_App {
        std::string seen;
        int p_OnCreate() override {
            seen = std::string(bb_graphics_device ? "graphics " : "") + (bb_audio_device ? "audio " : "") +
                   (bb_input_device ? "input " : "") + std::to_string(bb_app_DeviceWidth()) + " " +
                   std::to_string(bb_app__displayModes.Length()) + " " + std::to_string(bb_app_DesktopMode()->p_Width());
            return 0;
        }
    };
    auto* app = new CreatingApp();
    app->m_new();
    host.SetDeviceWindow(640, 480, 6);
    host.StartGame();
    // By OnCreate the size set before start has been read and the one configured mode is listed.
    EXPECT_EQ(app->seen, "graphics audio input 640 1 1366");
    EXPECT_EQ(bb_app__delegate->m_graphics, bb_graphics_device);
    EXPECT_EQ(bb_app__delegate->m_input, bb_input_device);
    // Cleared so a later test can register its own app.
    bb_app__app = nullptr;
}

}  // namespace
