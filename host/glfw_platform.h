// The real platform: GLFW 3.3 for the window, events, monitors, joysticks and clock; POSIX for
// sleeping, the executable's path and opening URLs.
#pragma once

#include "host/platform.h"

// Every HostPlatform operation is implemented here. BBGlfwGame holds only a HostPlatform
// reference, so its loop, callbacks and pad reading stay the same over any other implementation of
// the interface.
class GlfwPlatform : public HostPlatform {
public:
    // Returns seconds as a double. BBGlfwGame's schedule, Sleep and Millisecs are all derived from
    // this clock.
    double GetTime() override;
    // BBGlfwGame::Sleep calls this only with a count above zero.
    void SleepMillis(uint32_t millis) override;
    // Returns false and leaves *mode untouched when no current mode is available.
    bool DesktopMode(PlatformVideoMode* mode) override;
    std::vector<PlatformVideoMode> VideoModes() override;
    int MonitorCount() override;
    // Returns null when the window cannot be created.
    GLFWwindow* CreateWindow(int width, int height, const char* title, const WindowHints& hints) override;
    void DestroyWindow(GLFWwindow* window) override;
    void SetWindowPos(GLFWwindow* window, int x, int y) override;
    void ShowWindow(GLFWwindow* window) override;
    void MakeContextCurrent(GLFWwindow* window) override;
    void SwapInterval(int interval) override;
    // Needs a window that already exists, because the callbacks are set per window.
    void InstallCallbacks(GLFWwindow* window) override;
    bool WindowShouldClose(GLFWwindow* window) override;
    void SetWindowShouldClose(GLFWwindow* window, bool close) override;
    void SwapBuffers(GLFWwindow* window) override;
    bool WindowFocused(GLFWwindow* window) override;
    bool KeyPressed(GLFWwindow* window, int key) override;
    void GetCursorPos(GLFWwindow* window, double* x, double* y) override;
    void SetCursorVisible(GLFWwindow* window, bool visible) override;
    void PollEvents() override;
    void WaitEvents() override;
    bool JoystickPresent(int joystick) override;
    const float* JoystickAxes(int joystick, int* count) override;
    const unsigned char* JoystickButtons(int joystick, int* count) override;
    std::string ExecutablePath() override;
    void OpenUrl(const std::string& url) override;
};
