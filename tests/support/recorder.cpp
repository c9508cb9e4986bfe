/*
 * Test double that turns each graphics and audio call, plus SetDeviceWindow and DecodeImageAhead,
 * into one line of `calls`: the call name, then a path or handle name where there is one, then the
 * numbers. Loaders answer from `images` and `sounds` by UTF-8 path.
 */
#include "tests/support/recorder.h"

#include <cstdio>

// Each value follows a space in %g form, with at most six significant digits and trailing zeros
// dropped. SetDeviceWindow(800, 600, 0) gives "SetDeviceWindow 800 600 0", and 0.1f, widened to
// double, still prints as 0.1.
void Recorder::add(const std::string& name, std::initializer_list<double> values) {
    std::string line = name;
    for (double v : values) {
        char text[32];
        std::snprintf(text, sizeof text, " %g", v);
        line += text;
    }
    calls.push_back(line);
}

std::string Recorder::name_of(const void* handle) {
    // A null handle reads "null" and an unnamed handle reads "?", so a line tells a failed load
    // apart from a handle the test did not name.
    if (!handle) return "null";
    auto it = names.find(handle);
    return it == names.end() ? "?" : it->second;
}

void Recorder::SetDeviceWindow(int width, int height, int flags) {
    add("SetDeviceWindow", {double(width), double(height), double(flags)});
    // Kept so that later DeviceWidth and DeviceHeight calls report the new size.
    deviceWidth = width;
    deviceHeight = height;
}

bool Recorder::DecodeImageAhead(String path) {
    std::string p = path.ToUtf8();
    add("DecodeImageAhead " + p, {});
    // False only for paths listed in `decoding`, which means they are still being decoded.
    return decoding.count(p) == 0;
}

c_Image* Recorder::LoadImage(String path, int frameWidth, int frameHeight, int count, int flags) {
    std::string p = path.ToUtf8();
    add("LoadImage " + p, {double(frameWidth), double(frameHeight), double(count), double(flags)});
    auto it = images.find(p);
    // An unlisted path gives nullptr, and the call is recorded either way.
    return it == images.end() ? nullptr : it->second;
}

void Recorder::SetAlpha(float alpha) { add("SetAlpha", {alpha}); }
void Recorder::SetColor(float r, float g, float b) { add("SetColor", {r, g, b}); }
void Recorder::SetBlend(int mode) { add("SetBlend", {double(mode)}); }
void Recorder::SetMatrix(float xx, float xy, float yx, float yy, float dx, float dy) {
    add("SetMatrix", {xx, xy, yx, yy, dx, dy});
}
void Recorder::Transform(float xx, float xy, float yx, float yy, float dx, float dy) {
    add("Transform", {xx, xy, yx, yy, dx, dy});
}
void Recorder::DrawImage(c_Image* image, float x, float y, float rotation, float scaleX,
                         float scaleY, int frame) {
    add("DrawImage " + name_of(image), {x, y, rotation, scaleX, scaleY, double(frame)});
}
void Recorder::DrawRect(float x, float y, float w, float h) { add("DrawRect", {x, y, w, h}); }
void Recorder::DrawOval(float x, float y, float w, float h) { add("DrawOval", {x, y, w, h}); }
void Recorder::DrawPoly(Array<float> p) {
    // Array<float> cannot go through add's initializer_list, so each point is formatted here in
    // the same way.
    std::string line = "DrawPoly";
    for (int i = 0; i < p.Length(); ++i) {
        char text[32];
        std::snprintf(text, sizeof text, " %g", p[i]);
        line += text;
    }
    calls.push_back(line);
}
void Recorder::DrawLine(float x1, float y1, float x2, float y2) {
    add("DrawLine", {x1, y1, x2, y2});
}

c_Sound* Recorder::LoadSound(String path) {
    std::string p = path.ToUtf8();
    // Recorded with no numbers, just the name and the path.
    calls.push_back("LoadSound " + p);
    auto it = sounds.find(p);
    return it == sounds.end() ? nullptr : it->second;
}
void Recorder::PlaySound(c_Sound* sound, int channel, int flags) {
    add("PlaySound " + name_of(sound), {double(channel), double(flags)});
}
void Recorder::StopChannel(int channel) { add("StopChannel", {double(channel)}); }
void Recorder::SetChannelRate(int channel, float rate) {
    add("SetChannelRate", {double(channel), rate});
}
void Recorder::SetChannelVolume(int channel, float volume) {
    add("SetChannelVolume", {double(channel), volume});
}
void Recorder::SetChannelPan(int channel, float pan) {
    add("SetChannelPan", {double(channel), pan});
}
void Recorder::PlayMusic(String path, int flags) {
    add("PlayMusic " + path.ToUtf8(), {double(flags)});
}
void Recorder::StopMusic() { add("StopMusic", {}); }
void Recorder::PauseMusic() { add("PauseMusic", {}); }
void Recorder::ResumeMusic() { add("ResumeMusic", {}); }
void Recorder::SetMusicVolume(float volume) { add("SetMusicVolume", {volume}); }
