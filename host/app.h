// The application module: the application base class, the delegate through which the host
// reaches the game, and the bb_app_* functions over the host.
#pragma once

#include "host/game.h"
#include "host/input.h"

// Only declared here; the delegate holds pointers to them.
class gxtkGraphics;
class gxtkAudio;

class c_App : public Object {
public:
    c_App* m_new();
    // The four virtual hooks do nothing and return 0 by default. p_OnSuspend and p_OnResize are
    // not virtual, so a subclass's versions are not reached through a c_App pointer.
    virtual int p_OnCreate() { return 0; }
    virtual int p_OnResume() { return 0; }
    virtual int p_OnUpdate() { return 0; }
    virtual int p_OnRender() { return 0; }
    int p_OnSuspend() { return 0; }
    int p_OnResize() { return 0; }
    int p_OnBack();
    int p_OnClose();
};

class c_GameDelegate : public BBGameDelegate {
public:
    // The devices the delegate holds, null until set.
    gxtkGraphics* m_graphics = nullptr;
    gxtkAudio* m_audio = nullptr;
    c_InputDevice* m_input = nullptr;

    c_GameDelegate* m_new();
    void StartGame() override;
    void SuspendGame() override;
    void ResumeGame() override;
    void UpdateGame() override;
    void RenderGame() override;
    void KeyEvent(int kind, int code) override;
    void MouseEvent(int kind, int button, float x, float y) override;
    void TouchEvent(int kind, int finger, float x, float y) override;
    void MotionEvent(int kind, int data, float x, float y, float z) override;
    void DiscardGraphics() override;
    void mark() override;
};

// Names the event kinds; the kinds themselves are plain numbers (host/keys.h).
class c_BBGameEvent : public Object {
public:
    // m_new only returns this; the class carries no state.
    c_BBGameEvent* m_new() { return this; }
};

extern c_App* bb_app__app;
extern c_GameDelegate* bb_app__delegate;
extern BBGame* bb_app__game;
extern int bb_app__updateRate;
extern int bb_app__devWidth;
extern int bb_app__devHeight;
// Display modes without repeated sizes, filled by bb_app_EnumDisplayModes along with
// bb_app__desktopMode.
extern Array<c_DisplayMode*> bb_app__displayModes;
extern c_DisplayMode* bb_app__desktopMode;

// Declared [[noreturn]], so callers may treat it as ending the run; the int result is never
// produced.
[[noreturn]] int bb_app_EndApp();
int bb_app_SetUpdateRate(int hertz);
int bb_app_Millisecs();
int bb_app_GetDate(Array<int> date);
Array<int> bb_app_GetDate2();
int bb_app_SaveState(String state);
String bb_app_LoadState();
int bb_app_ValidateDeviceWindow(bool notifyApp);
int bb_app_DeviceWidth();
int bb_app_DeviceHeight();
int bb_app_SetDeviceWindow(int width, int height, int flags);
int bb_app_EnumDisplayModes();
c_DisplayMode* bb_app_DesktopMode();
