// A recording platform with a clock that only moves when the host sleeps, swaps or a test says
// so, and a host whose collector step is counted instead of run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/host.h"
#include "tests/support/temp_folder.h"

class FakePlatform : public HostPlatform {
public:
    double now = 0;
    double swapSeconds = 0;        // how long each buffer swap takes
    int passesBeforeClose = 0;     // WindowShouldClose answers false this many times
    std::function<bool()> focused = [] { return true; };
    bool failCreate = false;
    int monitors = 1;
    PlatformVideoMode desktop{1366, 768, 8, 8, 8, 60};
    std::vector<PlatformVideoMode> modes;
    std::map<int, bool> keysHeld;  // GLFW key -> held in the current window
    double cursorX = 0, cursorY = 0;
    std::string exePath = "/opt/zarnoflicker/zarnoflicker";

    struct Pad {
        std::vector<float> axes;
        std::vector<unsigned char> buttons;
        bool lists = true;  // false: GLFW gives no lists for it
    };
    std::map<int, Pad> pads;  // GLFW joystick number -> pad

    std::vector<std::string> log;
    std::vector<uint32_t> sleeps;
    std::vector<int> keysAsked;
    WindowHints lastHints;
    std::string lastTitle;
    int lastWidth = 0, lastHeight = 0;
    int windowX = -1, windowY = -1;
    int created = 0;
    std::vector<std::string> urls;

    double GetTime() override { return now; }
    void SleepMillis(uint32_t millis) override {
        sleeps.push_back(millis);
        log.push_back("sleep " + std::to_string(millis));
        now += millis / 1000.0;
    }
    bool DesktopMode(PlatformVideoMode* mode) override {
        *mode = desktop;
        return desktop.width != 0;
    }
    std::vector<PlatformVideoMode> VideoModes() override { return modes; }
    int MonitorCount() override { return monitors; }
    GLFWwindow* CreateWindow(int width, int height, const char* title, const WindowHints& hints) override {
        lastHints = hints;
        lastTitle = title;
        lastWidth = width;
        lastHeight = height;
        log.push_back("create");
        if (failCreate) return nullptr;
        keysHeld.clear();
        return reinterpret_cast<GLFWwindow*>(static_cast<uintptr_t>(0x1000 + ++created));
    }
    void DestroyWindow(GLFWwindow*) override { log.push_back("destroy"); }
    void SetWindowPos(GLFWwindow*, int x, int y) override {
        windowX = x;
        windowY = y;
    }
    void ShowWindow(GLFWwindow*) override { log.push_back("show"); }
    void MakeContextCurrent(GLFWwindow*) override {}
    void SwapInterval(int interval) override { log.push_back("interval " + std::to_string(interval)); }
    void InstallCallbacks(GLFWwindow*) override {}
    bool WindowShouldClose(GLFWwindow*) override { return passesBeforeClose-- <= 0; }
    void SetWindowShouldClose(GLFWwindow*, bool close) override {
        log.push_back(close ? "should-close" : "keep-open");
    }
    void SwapBuffers(GLFWwindow*) override {
        log.push_back("swap");
        now += swapSeconds;
    }
    bool WindowFocused(GLFWwindow*) override { return focused(); }
    bool KeyPressed(GLFWwindow*, int key) override {
        keysAsked.push_back(key);
        return keysHeld[key];
    }
    void GetCursorPos(GLFWwindow*, double* x, double* y) override {
        *x = cursorX;
        *y = cursorY;
    }
    void SetCursorVisible(GLFWwindow*, bool visible) override { log.push_back(visible ? "cursor on" : "cursor off"); }
    void PollEvents() override { log.push_back("poll"); }
    void WaitEvents() override { log.push_back("wait"); }
    bool JoystickPresent(int joystick) override { return pads.count(joystick) != 0; }
    // An absent joystick gives no lists, as GLFW does.
    const float* JoystickAxes(int joystick, int* count) override {
        auto pad = pads.find(joystick);
        *count = pad == pads.end() ? 0 : static_cast<int>(pad->second.axes.size());
        return pad != pads.end() && pad->second.lists ? pad->second.axes.data() : nullptr;
    }
    const unsigned char* JoystickButtons(int joystick, int* count) override {
        auto pad = pads.find(joystick);
        *count = pad == pads.end() ? 0 : static_cast<int>(pad->second.buttons.size());
        return pad != pads.end() && pad->second.lists ? pad->second.buttons.data() : nullptr;
    }
    std::string ExecutablePath() override { return exePath; }
    void OpenUrl(const std::string& url) override { urls.push_back(url); }
};

// The host with its fields in reach and the collector step counted.
class TestHost : public BBGlfwGame {
public:
    explicit TestHost(HostPlatform& platform) : BBGlfwGame(platform) {}
    using BBGame::started;
    using BBGame::suspended;
    using BBGlfwGame::focusSeen;
    using BBGlfwGame::nextUpdate;
    using BBGlfwGame::updatePeriod;
    using BBGlfwGame::window;
    using BBGlfwGame::baseDir;
    int collections = 0;
    void gc_collect() override { ++collections; }
};

// A delegate that logs every call it receives, with hooks for what the game does in them.
class LoggingDelegate : public BBGameDelegate {
public:
    std::vector<std::string>* log;
    std::function<void()> onUpdate = [] {};
    std::function<void(int, int)> onKey = [](int, int) {};

    explicit LoggingDelegate(std::vector<std::string>* sink) : log(sink) {}
    void StartGame() override { log->push_back("start"); }
    void SuspendGame() override { log->push_back("suspend"); }
    void ResumeGame() override { log->push_back("resume"); }
    void UpdateGame() override {
        log->push_back("update");
        onUpdate();
    }
    void RenderGame() override { log->push_back("render"); }
    void KeyEvent(int kind, int code) override {
        log->push_back("key " + std::to_string(kind) + " " + std::to_string(code));
        onKey(kind, code);
    }
    void MouseEvent(int kind, int button, float x, float y) override {
        log->push_back("mouse " + std::to_string(kind) + " " + std::to_string(button) + " " +
                       std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
    }
    void TouchEvent(int kind, int finger, float, float) override {
        log->push_back("touch " + std::to_string(kind) + " " + std::to_string(finger));
    }
    void MotionEvent(int kind, int, float, float, float) override { log->push_back("motion " + std::to_string(kind)); }
    void DiscardGraphics() override { log->push_back("discard"); }
};

// A host whose game has started, each delegate call logged in the platform's log after the start.
struct StartedHost {
    FakePlatform platform;
    TestHost host{platform};
    StartedHost() {
        host.SetDelegate(new LoggingDelegate(&platform.log));
        host.StartGame();
        platform.log.clear();
    }
};

// A host whose executable stands alone in a new folder under $TMPDIR, removed with this object:
// its data folder, dir / "data", is there only once a test makes it.
struct HostInFolder {
    TempFolder folder;
    std::filesystem::path dir{folder.Path()};
    FakePlatform platform;
    TestHost host{platform};
    HostInFolder() { platform.exePath = (dir / "zarnoflicker").string(); }
};
