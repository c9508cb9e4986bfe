// What the framework asks of the host, graphics and audio modules, behind one seam per module.
// The links (host_link.cpp, graphics_link.cpp, audio_link.cpp) forward each call to the module;
// tests install recorders instead.
#pragma once

#include "runtime/runtime.h"

class c_Image;
class c_Sound;

// Clock, date, saved state, window and input.
class tova_HostSeam {
public:
    virtual ~tova_HostSeam() = default;
    virtual int Millisecs() = 0;
    // year, month, day, hour, minute, second, 0
    virtual void GetDate(int date[7]) = 0;
    virtual void SaveState(String state) = 0;
    virtual String LoadState() = 0;
    // Keeps a copy of the saved-state file as LoadState read it: what it gave could not be taken
    // whole, and the next save would replace it.
    virtual void KeepUnreadableState() = 0;
    virtual int DeviceWidth() = 0;
    virtual int DeviceHeight() = 0;
    virtual int DesktopWidth() = 0;
    virtual int DesktopHeight() = 0;
    // Opens the window with the given flags, then re-reads the device size.
    virtual void SetDeviceWindow(int width, int height, int flags) = 0;
    virtual bool KeyDown(int code) = 0;
    virtual int KeyHit(int code) = 0;
    virtual float MouseX() = 0;
    virtual float MouseY() = 0;
    virtual float TouchX(int finger) = 0;
    virtual float TouchY(int finger) = 0;
    virtual float JoyX(int index, int pad) = 0;
    virtual float JoyY(int index, int pad) = 0;
};

// Images, drawing state (context and device) and drawing.
class tova_GraphicsSeam {
public:
    virtual ~tova_GraphicsSeam() = default;
    virtual c_Image* LoadImage(String path, int frameWidth, int frameHeight, int frames,
                               int flags) = 0;
    // Decodes the picture of a later LoadImage of the path ahead, off the main thread; true
    // once that load has nothing left to wait for.
    virtual bool DecodeImageAhead(String path) = 0;
    virtual int ImageFrames(c_Image* image) = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual void SetColor(float r, float g, float b) = 0;
    virtual void SetBlend(int mode) = 0;
    // Replaces the context matrix and marks it changed.
    virtual void SetMatrix(float xx, float xy, float yx, float yy, float dx, float dy) = 0;
    virtual void Transform(float xx, float xy, float yx, float yy, float dx, float dy) = 0;
    virtual void DrawImage(c_Image* image, float x, float y, float rotation, float scaleX,
                           float scaleY, int frame) = 0;
    virtual void DrawRect(float x, float y, float w, float h) = 0;
    virtual void DrawOval(float x, float y, float w, float h) = 0;
    virtual void DrawPoly(Array<float> points) = 0;
    virtual void DrawLine(float x1, float y1, float x2, float y2) = 0;
    // Replays count records of the kept draw list through this seam's calls, record by record.
    // The module link makes the same calls to the module directly.
    virtual void ReplayRecords(const float* records, int count);
};

// Sound effects on channels, and the music.
class tova_AudioSeam {
public:
    virtual ~tova_AudioSeam() = default;
    virtual c_Sound* LoadSound(String path) = 0;
    virtual void PlaySound(c_Sound* sound, int channel, int flags) = 0;
    virtual void StopChannel(int channel) = 0;
    virtual void SetChannelRate(int channel, float rate) = 0;
    virtual void SetChannelVolume(int channel, float volume) = 0;
    virtual void SetChannelPan(int channel, float pan) = 0;
    virtual void PlayMusic(String path, int flags) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
};

// The seams in use: the module links unless a test installed others.
extern tova_HostSeam* tova_host;
extern tova_GraphicsSeam* tova_graphics;
extern tova_AudioSeam* tova_audio;
