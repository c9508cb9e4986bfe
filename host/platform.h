// The seam between the host's logic and the platform: every GLFW call, the clock, sleeping and
// the process services the host needs. GlfwPlatform is the real one; tests put in a recorder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GLFWwindow;

struct PlatformVideoMode {
    int width = 0;
    int height = 0;
    int redBits = 0;
    int greenBits = 0;
    int blueBits = 0;
    int refreshRate = 0;
};

// What a new window asks for, derived from the DeviceWindowFlags.
struct WindowHints {
    int depthBits = 0;
    bool resizable = false;
    bool decorated = false;
    bool floating = false;
    bool visible = false;
    bool doubleBuffer = true;
    int monitor = -1;  // index into the monitor list for full screen, -1 for a window
};

class HostPlatform {
public:
    virtual ~HostPlatform() = default;

    // Clock and sleep.
    virtual double GetTime() = 0;
    virtual void SleepMillis(uint32_t millis) = 0;

    // Monitors: the primary one's current mode and mode list, and how many there are.
    virtual bool DesktopMode(PlatformVideoMode* mode) = 0;
    virtual std::vector<PlatformVideoMode> VideoModes() = 0;
    virtual int MonitorCount() = 0;

    // The window and its context.
    virtual GLFWwindow* CreateWindow(int width, int height, const char* title, const WindowHints& hints) = 0;
    virtual void DestroyWindow(GLFWwindow* window) = 0;
    virtual void SetWindowPos(GLFWwindow* window, int x, int y) = 0;
    virtual void ShowWindow(GLFWwindow* window) = 0;
    virtual void MakeContextCurrent(GLFWwindow* window) = 0;
    virtual void SwapInterval(int interval) = 0;
    virtual void InstallCallbacks(GLFWwindow* window) = 0;
    virtual bool WindowShouldClose(GLFWwindow* window) = 0;
    virtual void SetWindowShouldClose(GLFWwindow* window, bool close) = 0;
    virtual void SwapBuffers(GLFWwindow* window) = 0;
    virtual bool WindowFocused(GLFWwindow* window) = 0;
    virtual bool KeyPressed(GLFWwindow* window, int key) = 0;
    virtual void GetCursorPos(GLFWwindow* window, double* x, double* y) = 0;
    virtual void SetCursorVisible(GLFWwindow* window, bool visible) = 0;

    // Events.
    virtual void PollEvents() = 0;
    virtual void WaitEvents() = 0;

    // Joysticks; the lists stay valid until the next call for the same joystick.
    virtual bool JoystickPresent(int joystick) = 0;
    virtual const float* JoystickAxes(int joystick, int* count) = 0;
    virtual const unsigned char* JoystickButtons(int joystick, int* count) = 0;

    // Process services.
    virtual std::string ExecutablePath() = 0;  // UTF-8, empty when unknown
    virtual void OpenUrl(const std::string& url) = 0;
};
