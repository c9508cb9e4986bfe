// c_GameDelegate: creates the media devices at the start, brackets updates and renders, feeds
// the input device and ends the program on the back and close requests.
#include <cstdlib>

#include "app/app.h"
#include "audio/audio.h"
#include "graphics/graphics.h"
#include "host/keys.h"

c_GameDelegate* c_GameDelegate::m_new() { return this; }

namespace {

// Every end of the program through exit passes here (the loop's end; bbError("") for Quit, F4
// and the close button; an uncaught exception) before the statics are destroyed: no picture
// decoder may still be running while the host and the standard streams it decodes through go,
// and OpenAL finishes its output and lets go of the device. A fatal error's debug prompt ends
// with _exit, which destroys nothing.
void BeforeExit() {
    if (bb_graphics_device) bb_graphics_device->StopDecodes();
    if (gxtkAudio::audio) gxtkAudio::audio->Close();
}

}  // namespace

void c_GameDelegate::StartGame() {
    gc_assign(m_graphics, new gxtkGraphics());
    bb_graphics_SetGraphicsDevice(m_graphics);
    bb_graphics_SetFont(nullptr, 32);
    gc_assign(m_audio, new gxtkAudio());
    bb_audio_SetAudioDevice(m_audio);
    std::atexit(BeforeExit);
    gc_assign(m_input, (new c_InputDevice())->m_new());
    bb_input_SetInputDevice(m_input);
    bb_app_ValidateDeviceWindow(false);
    bb_app_EnumDisplayModes();
    bb_app__app->p_OnCreate();
}

void c_GameDelegate::SuspendGame() { m_audio->Suspend(); }

void c_GameDelegate::ResumeGame() {
    m_audio->Resume();
    bb_app__app->p_OnResume();
}

void c_GameDelegate::UpdateGame() {
    bb_app_ValidateDeviceWindow(true);
    m_input->p_BeginUpdate();
    m_audio->UpdateMusic();
    bb_app__app->p_OnUpdate();
    m_input->p_EndUpdate();
}

void c_GameDelegate::RenderGame() {
    bb_app_ValidateDeviceWindow(true);
    int mode = m_graphics->BeginRender();
    if (mode != 0) bb_graphics_BeginRender();
    if (mode != 2) bb_app__app->p_OnRender();
    if (mode != 0) bb_graphics_EndRender();
    m_graphics->EndRender();
}

void c_GameDelegate::KeyEvent(int kind, int code) {
    m_input->p_KeyEvent(kind, code);
    if (kind != kKeyDown) return;
    if (code == kKeyBackRequest) bb_app__app->p_OnBack();
    if (code == kKeyCloseRequest) bb_app__app->p_OnClose();
}

void c_GameDelegate::MouseEvent(int kind, int button, float x, float y) { m_input->p_MouseEvent(kind, button, x, y); }
void c_GameDelegate::TouchEvent(int kind, int finger, float x, float y) { m_input->p_TouchEvent(kind, finger, x, y); }
void c_GameDelegate::MotionEvent(int kind, int data, float x, float y, float z) {
    m_input->p_MotionEvent(kind, data, x, y, z);
}
void c_GameDelegate::DiscardGraphics() { m_graphics->DiscardGraphics(); }

void c_GameDelegate::mark() {
    gc_mark_q(m_graphics);
    gc_mark_q(m_audio);
    gc_mark_q(m_input);
}
