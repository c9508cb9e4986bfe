// All three seams for tests: the clock, date, saved state, window and input are fields the test
// sets, and every graphics and audio call is appended to `calls` as one line of text.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/backend.h"

class Recorder : public tova_HostSeam, public tova_GraphicsSeam, public tova_AudioSeam {
public:
    int millis = 0;
    int date[7] = {2026, 12, 12, 19, 5, 7, 0};
    std::string saved;  // the last saved state, as UTF-8
    String stored;      // what LoadState returns
    int keptUnreadable = 0;  // KeepUnreadableState calls
    int deviceWidth = 800, deviceHeight = 600;
    int desktopWidth = 1920, desktopHeight = 1080;
    std::set<int> down;
    std::map<int, int> hits;
    float mouseX = 0, mouseY = 0;
    float touchX[32] = {}, touchY[32] = {};
    float joyX[4][2] = {}, joyY[4][2] = {};
    // Images and sounds that the loaders hand out, by path; a path not listed loads nothing.
    std::map<std::string, c_Image*> images;
    std::map<std::string, c_Sound*> sounds;
    std::map<c_Image*, int> frames;
    std::set<std::string> decoding;
    std::vector<std::string> calls;

    int Millisecs() override { return millis; }
    void GetDate(int out[7]) override {
        for (int i = 0; i < 7; ++i) out[i] = date[i];
    }
    void SaveState(String state) override { saved = state.ToUtf8(); }
    String LoadState() override { return stored; }
    void KeepUnreadableState() override { ++keptUnreadable; }
    int DeviceWidth() override { return deviceWidth; }
    int DeviceHeight() override { return deviceHeight; }
    int DesktopWidth() override { return desktopWidth; }
    int DesktopHeight() override { return desktopHeight; }
    void SetDeviceWindow(int width, int height, int flags) override;

    bool KeyDown(int code) override { return down.count(code) > 0; }
    int KeyHit(int code) override { return hits.count(code) ? hits[code] : 0; }
    float MouseX() override { return mouseX; }
    float MouseY() override { return mouseY; }
    float TouchX(int finger) override { return touchX[finger]; }
    float TouchY(int finger) override { return touchY[finger]; }
    float JoyX(int index, int pad) override { return joyX[pad][index]; }
    float JoyY(int index, int pad) override { return joyY[pad][index]; }

    c_Image* LoadImage(String path, int frameWidth, int frameHeight, int count, int flags) override;
    // Pictures listed in `decoding` are still being decoded ahead; every other one is ready.
    bool DecodeImageAhead(String path) override;
    int ImageFrames(c_Image* image) override { return frames[image]; }
    void SetAlpha(float alpha) override;
    void SetColor(float r, float g, float b) override;
    void SetBlend(int mode) override;
    void SetMatrix(float xx, float xy, float yx, float yy, float dx, float dy) override;
    void Transform(float xx, float xy, float yx, float yy, float dx, float dy) override;
    void DrawImage(c_Image* image, float x, float y, float rotation, float scaleX, float scaleY,
                   int frame) override;
    void DrawRect(float x, float y, float w, float h) override;
    void DrawOval(float x, float y, float w, float h) override;
    void DrawPoly(Array<float> points) override;
    void DrawLine(float x1, float y1, float x2, float y2) override;

    c_Sound* LoadSound(String path) override;
    void PlaySound(c_Sound* sound, int channel, int flags) override;
    void StopChannel(int channel) override;
    void SetChannelRate(int channel, float rate) override;
    void SetChannelVolume(int channel, float volume) override;
    void SetChannelPan(int channel, float pan) override;
    void PlayMusic(String path, int flags) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicVolume(float volume) override;

    // The name a test gave an image or sound handle, for the call lines.
    std::map<const void*, std::string> names;

private:
    void add(const std::string& name, std::initializer_list<double> values);
    std::string name_of(const void* handle);
};
