// The application the real-window tests run: the real host and main loop, with a delegate that
// prints what reaches the game and acts on a few keys the way the game does, or with the
// argument "app" an application on the application module and its devices.
#include <string>

#include "app/app.h"
#include "graphics/graphics.h"
#include "host/host.h"

namespace {

class WindowTestDelegate : public BBGameDelegate {
public:
    void StartGame() override {
        Say("start");
        bb_input_SetInputDevice((new c_InputDevice())->m_new());
        bb_app__game->SetUpdateRate(60);
        ReportWindow();
    }
    void SuspendGame() override { Say("suspend"); }
    void ResumeGame() override { Say("resume"); }

    // F11 switches between a window and full screen at the desktop's size, F4 ends the
    // program, as the framework's hot keys do; every hit the input device counted is printed.
    void UpdateGame() override {
        ReportWindow();
        bb_input_device->p_BeginUpdate();
        if (firstUpdate) Say("update");
        firstUpdate = false;
        for (int i = 0; i < bb_input_device->m_keyHitPut; ++i) Say("hit " + std::to_string(bb_input_device->m_keyHitQueue[i]));
        if (bb_input_KeyHit(122)) {
            fullScreen = !fullScreen;
            BBDisplayMode* desktop = bb_app__game->GetDesktopMode();
            if (fullScreen) {
                bb_app__game->SetDeviceWindow(desktop->width, desktop->height, 1);
            } else {
                bb_app__game->SetDeviceWindow(640, 480, 6);
            }
        }
        if (bb_input_KeyHit(115)) bb_app_EndApp();
        bb_input_device->p_EndUpdate();
    }

    void KeyEvent(int kind, int code) override {
        Say("key " + std::to_string(kind) + " " + std::to_string(code));
        bb_input_device->p_KeyEvent(kind, code);
        if (kind == kKeyDown && code == kKeyCloseRequest) bb_app_EndApp();
    }
    void MouseEvent(int kind, int button, float x, float y) override {
        if (kind != kMouseMove) Say("mouse " + std::to_string(kind) + " " + std::to_string(button));
        bb_input_device->p_MouseEvent(kind, button, x, y);
    }

private:
    bool firstUpdate = true;
    bool fullScreen = false;
    int seq = 0, width = 0, height = 0;

    static void Say(const std::string& line) { bbPrint(String::FromUtf8(line)); }

    void ReportWindow() {
        int w = bb_app__game->GetDeviceWidth(), h = bb_app__game->GetDeviceHeight();
        if (seq == glfwGraphicsSeq && w == width && h == height) return;
        seq = glfwGraphicsSeq;
        width = w;
        height = h;
        Say("window " + std::to_string(seq) + " " + std::to_string(w) + " " + std::to_string(h));
    }
};

// With the argument "app": an application on the application module, as the game is one.
class LoggingApp : public c_App {
public:
    int p_OnCreate() override {
        bbPrint(String(u"create"));
        bb_app_SetUpdateRate(60);
        return 0;
    }
    int p_OnResume() override {
        bbPrint(String(u"resume"));
        return 0;
    }
    int p_OnUpdate() override {
        if (updates++ == 0) bbPrint(String(u"update"));
        for (int i = 0; i < bb_input_device->m_keyHitPut; ++i) {
            bbPrint(String(u"hit ") + String(bb_input_device->m_keyHitQueue[i]));
        }
        return 0;
    }
    int p_OnRender() override {
        if (renders++ == 0) bbPrint(String(u"render"));
        bb_graphics_device->Cls(0, 0, 255);
        return 0;
    }

private:
    int updates = 0;
    int renders = 0;
};

}  // namespace

// With the argument "none" nothing registers, so the program ends without a main loop.
void bbCreateApplication() {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "app") {
        (new LoggingApp())->m_new();
    } else if (mode != "none") {
        BBGame::_game->SetDelegate(new WindowTestDelegate());
    }
}

int main(int argc, char** argv) {
    BBVorlanGame::Main(argc, const_cast<const char**>(argv));
    return 0;
}
