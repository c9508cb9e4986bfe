// The GLFW host: window and context, main loop and update schedule, GLFW callbacks, clock,
// display modes, path mapping, pads; and BBVorlanGame, the process entry.
#pragma once

#include "host/game.h"
#include "host/keys.h"
#include "host/platform.h"

// Raised at every window creation; textures made for an older value are made again.
extern int glfwGraphicsSeq;

class BBGlfwGame : public BBGame {
public:
    explicit BBGlfwGame(HostPlatform& platform);
    ~BBGlfwGame() override;

    static BBGlfwGame* _glfwGame;

    // The main loop: opens the window, starts the game, loops until the window should close.
    void Run();
    // One pass of event handling with the focus rule.
    void UpdateEvents();
    double GetTime();
    void Sleep(double seconds);

    void SetUpdateRate(int hertz) override;
    int Millisecs() override;
    int CountJoysticks(bool update) override;
    bool PollJoystick(int port, Array<float> joyx, Array<float> joyy, Array<float> joyz, Array<bool> buttons) override;
    void OpenUrl(String url) override;
    void SetMouseVisible(bool visible) override;
    int GetDeviceWidth() override;
    int GetDeviceHeight() override;
    void SetDeviceWindow(int width, int height, int flags) override;
    Array<BBDisplayMode*> GetDisplayModes() override;
    BBDisplayMode* GetDesktopMode() override;
    void SetSwapInterval(int interval) override;
    String PathToFilePath(String path) override;
    unsigned char* LoadImageData(String path, int* width, int* height, int* depth) override;
    unsigned char* LoadAudioData(String path, int* length, int* channels, int* format, int* hertz) override;

    // Key translation: GLFW key number to key code, key code to the character it types.
    static int TransKey(int key);
    static int KeyToChar(int code);

    // GLFW callbacks; they find the host through _glfwGame.
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnChar(GLFWwindow* window, unsigned int codepoint);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursorPos(GLFWwindow* window, double x, double y);
    static void OnWindowSize(GLFWwindow* window, int width, int height);
    static void OnWindowClose(GLFWwindow* window);

protected:
    HostPlatform& platform;
    PlatformVideoMode desktopMode;
    GLFWwindow* window = nullptr;
    int width = 0;
    int height = 0;
    int swapInterval = 1;
    bool focusSeen = true;
    double updatePeriod = 0;
    double nextUpdate = 0;
    String baseDir;
    String internalDir;
    int joysticks[kPads] = {};
    int joystickCount = 0;
    bool joysticksCounted = false;

private:
    void ReleaseHeldKeys();
    void RunDueUpdates();
};

class BBVorlanGame : public BBGlfwGame {
public:
    using BBGlfwGame::BBGlfwGame;
    // The process entry: starts GLFW, the host and the runtime, then runs the main loop.
    static int Main(int argc, const char** argv);
};
