// The application module: the application base class, and the delegate through which the host
// reaches the game, which makes the graphics and audio devices. Its state and the bb_app_*
// functions over the host are the host's (host/app_state.h).
#pragma once

#include "host/app_state.h"
#include "host/input.h"

class gxtkGraphics;
class gxtkAudio;

class c_App : public Object {
public:
    c_App* m_new();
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

extern c_App* bb_app__app;
extern c_GameDelegate* bb_app__delegate;

// The application module's defaults and collector roots, for the program's start-up.
void bb_app_Defaults();
void bb_app_Roots();
