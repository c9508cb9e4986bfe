// GlfwPlatform: one GLFW call per operation.
#include "host/glfw_platform.h"

#include <GLFW/glfw3.h>

#include "host/glfw_game.h"

namespace {

// Both DesktopMode and VideoModes use this helper to copy GLFW's size, colour depths and refresh
// rate into the platform-neutral struct.
PlatformVideoMode to_mode(const GLFWvidmode& m) {
    PlatformVideoMode mode;
    mode.width = m.width;
    mode.height = m.height;
    mode.redBits = m.redBits;
    mode.greenBits = m.greenBits;
    mode.blueBits = m.blueBits;
    mode.refreshRate = m.refreshRate;
    return mode;
}

}  // namespace

double GlfwPlatform::GetTime() { return glfwGetTime(); }

bool GlfwPlatform::DesktopMode(PlatformVideoMode* mode) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* current = monitor ? glfwGetVideoMode(monitor) : nullptr;
    // With no primary monitor or no current mode, this returns false and leaves *mode untouched.
    // BBGlfwGame's constructor then falls back to a default PlatformVideoMode.
    if (!current) return false;
    *mode = to_mode(*current);
    return true;
}

std::vector<PlatformVideoMode> GlfwPlatform::VideoModes() {
    std::vector<PlatformVideoMode> modes;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    int count = 0;
    // A missing monitor or a null list leaves count unused. The loop re-checks list, so the result
    // is an empty vector.
    const GLFWvidmode* list = monitor ? glfwGetVideoModes(monitor, &count) : nullptr;
    for (int i = 0; list && i < count; ++i) modes.push_back(to_mode(list[i]));
    return modes;
}

int GlfwPlatform::MonitorCount() {
    int count = 0;
    // Only the count is kept and the monitor array is discarded. Because count starts at 0, a
    // failed call reads as no monitors.
    glfwGetMonitors(&count);
    return count;
}

// A compatibility context (any profile, version 1.0 asked for): the device draws fixed-function.
GLFWwindow* GlfwPlatform::CreateWindow(int width, int height, const char* title, const WindowHints& hints) {
    // GLFW window hints persist between window creations, so they are reset here first and then
    // every hint this device depends on is set explicitly.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 1);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_ANY_PROFILE);
    // The colour buffer is fixed at 8 bits per channel with no alpha and no stencil. Only the
    // depth size comes from the caller's hints.
    glfwWindowHint(GLFW_RED_BITS, 8);
    glfwWindowHint(GLFW_GREEN_BITS, 8);
    glfwWindowHint(GLFW_BLUE_BITS, 8);
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, hints.depthBits);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_RESIZABLE, hints.resizable);
    glfwWindowHint(GLFW_DECORATED, hints.decorated);
    glfwWindowHint(GLFW_FLOATING, hints.floating);
    glfwWindowHint(GLFW_VISIBLE, hints.visible);
    glfwWindowHint(GLFW_DOUBLEBUFFER, hints.doubleBuffer);
    glfwWindowHint(GLFW_SAMPLES, 0);
    // GLFW uses the refresh-rate hint only for full-screen windows, and windowed creation ignores
    // it.
    glfwWindowHint(GLFW_REFRESH_RATE, 60);
    GLFWmonitor* monitor = nullptr;
    // A monitor index picks the full-screen monitor. A negative index, or one at or past the
    // connected count (for example 1 with a single monitor), leaves monitor null and so creates a
    // windowed window.
    if (hints.monitor >= 0) {
        int count = 0;
        GLFWmonitor** monitors = glfwGetMonitors(&count);
        if (hints.monitor < count) monitor = monitors[hints.monitor];
    }
    // No context is shared with another window. GLFW returns null when creation fails.
    return glfwCreateWindow(width, height, title, monitor, nullptr);
}

void GlfwPlatform::DestroyWindow(GLFWwindow* window) { glfwDestroyWindow(window); }
void GlfwPlatform::SetWindowPos(GLFWwindow* window, int x, int y) { glfwSetWindowPos(window, x, y); }
void GlfwPlatform::ShowWindow(GLFWwindow* window) { glfwShowWindow(window); }
void GlfwPlatform::MakeContextCurrent(GLFWwindow* window) { glfwMakeContextCurrent(window); }
void GlfwPlatform::SwapInterval(int interval) { glfwSwapInterval(interval); }

// Each handler is a static BBGlfwGame member that finds the host through _glfwGame, so it must be
// installed on each newly created window.
void GlfwPlatform::InstallCallbacks(GLFWwindow* window) {
    glfwSetKeyCallback(window, BBGlfwGame::OnKey);
    glfwSetCharCallback(window, BBGlfwGame::OnChar);
    glfwSetMouseButtonCallback(window, BBGlfwGame::OnMouseButton);
    glfwSetCursorPosCallback(window, BBGlfwGame::OnCursorPos);
    glfwSetWindowCloseCallback(window, BBGlfwGame::OnWindowClose);
    glfwSetWindowSizeCallback(window, BBGlfwGame::OnWindowSize);
}

// OnWindowClose clears this flag again, so a close request becomes a key event instead of ending
// the main loop.
bool GlfwPlatform::WindowShouldClose(GLFWwindow* window) { return glfwWindowShouldClose(window); }
void GlfwPlatform::SetWindowShouldClose(GLFWwindow* window, bool close) { glfwSetWindowShouldClose(window, close); }
void GlfwPlatform::SwapBuffers(GLFWwindow* window) { glfwSwapBuffers(window); }
bool GlfwPlatform::WindowFocused(GLFWwindow* window) { return glfwGetWindowAttrib(window, GLFW_FOCUSED); }
// glfwGetKey reports only press or release, so this returns the key's current state rather than
// repeats.
bool GlfwPlatform::KeyPressed(GLFWwindow* window, int key) { return glfwGetKey(window, key) == GLFW_PRESS; }
void GlfwPlatform::GetCursorPos(GLFWwindow* window, double* x, double* y) { glfwGetCursorPos(window, x, y); }

void GlfwPlatform::SetCursorVisible(GLFWwindow* window, bool visible) {
    // A hidden cursor still moves and still reports positions, which OnCursorPos relies on.
    glfwSetInputMode(window, GLFW_CURSOR, visible ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_HIDDEN);
}

void GlfwPlatform::PollEvents() { glfwPollEvents(); }
// This call blocks until an event arrives. UpdateEvents uses it while the game is suspended, so an
// unfocused window does not spin.
void GlfwPlatform::WaitEvents() { glfwWaitEvents(); }
bool GlfwPlatform::JoystickPresent(int joystick) { return glfwJoystickPresent(joystick); }
// GLFW returns null when the joystick is absent, and PollJoystick treats null as a failed poll.
const float* GlfwPlatform::JoystickAxes(int joystick, int* count) { return glfwGetJoystickAxes(joystick, count); }

const unsigned char* GlfwPlatform::JoystickButtons(int joystick, int* count) {
    // Each byte is GLFW_PRESS or GLFW_RELEASE, which RawPad::Pressed compares against 1.
    return glfwGetJoystickButtons(joystick, count);
}
