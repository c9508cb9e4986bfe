// A GL backend that records every call, and a host with a settable graphics sequence, window
// and image files, so the graphics module runs without a window.
#pragma once

#include <GL/gl.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <map>
#include <string>
#include <vector>

#include "graphics/graphics.h"

struct GLCall {
    std::string name;
    std::vector<long long> args;
    std::vector<BatchVertex> vertices;  // for draw calls: the vertices drawn
};

class GLRecorder : public GraphicsGL {
public:
    std::vector<GLCall> calls;
    std::deque<unsigned> errors;     // what GetError reports next
    bool refuseNonPowerOfTwo = false;  // TexImage of other sizes raises GL_INVALID_VALUE
    std::vector<std::vector<unsigned char>> uploads;  // the bytes of each TexSubImage
    std::vector<unsigned char> window;  // BGRA pixels of the window, bottom row first
    int windowWidth = 0;

    GLRecorder() { UseGraphicsGL(this); }
    ~GLRecorder() override { UseGraphicsGL(nullptr); }

    // The calls of one name, in order.
    std::vector<GLCall> Named(const std::string& name) const;
    // Draw calls (DrawArrays and DrawElements) in order.
    std::vector<GLCall> Draws() const;

    void BeginFrame(int width, int height, const BatchVertex* vertices) override;
    void Enable(unsigned cap) override { Record("Enable", {cap}); }
    void Disable(unsigned cap) override { Record("Disable", {cap}); }
    void BlendFunc(unsigned s, unsigned d) override { Record("BlendFunc", {s, d}); }
    void Scissor(int x, int y, int w, int h) override { Record("Scissor", {x, y, w, h}); }
    void ClearColor(float r, float g, float b, float a) override;
    void Clear(unsigned mask) override { Record("Clear", {mask}); }
    void DrawArrays(unsigned mode, int first, int count) override;
    void DrawElements(unsigned mode, int count, const uint16_t* indices) override;
    unsigned GenTexture() override;
    void BindTexture(unsigned texture) override { Record("BindTexture", {texture}); }
    void DeleteTexture(unsigned texture) override { Record("DeleteTexture", {texture}); }
    void TexParameter(unsigned name, int value) override { Record("TexParameter", {name, value}); }
    void TexImage(unsigned format, int width, int height) override;
    void TexSubImage(int x, int y, int w, int h, unsigned format, const void* pixels) override;
    void UnpackAlignment(int alignment) override { Record("UnpackAlignment", {alignment}); }
    unsigned GetError() override;
    void ReadPixels(int x, int y, int w, int h, void* bgra) override;

private:
    void Record(const char* name, std::vector<long long> args) {
        calls.push_back({name, std::move(args), {}});
    }
    const BatchVertex* batch = nullptr;
    unsigned nextTexture = 1;
};

class FakeHost : public GraphicsHost {
public:
    struct Picture {
        int width, height, depth;
        std::vector<unsigned char> bytes;
    };
    int seq = 1;
    int windowWidth = 640, windowHeight = 480;
    std::map<std::string, Picture> files;
    std::vector<std::string> opened;

    FakeHost() { UseGraphicsHost(this); }
    ~FakeHost() override { UseGraphicsHost(nullptr); }

    // A picture whose every byte is `fill`; one without bytes does not decode.
    void AddFile(const std::string& path, int width, int height, int depth,
                 unsigned char fill = 255);

    int GraphicsSeq() override { return seq; }
    bool WindowSize(int* width, int* height) override;
    int DeviceWidth() override { return windowWidth; }
    int DeviceHeight() override { return windowHeight; }
    String FixDataPath(String path) override { return String(u"vorlan://data/") + path; }
    unsigned char* LoadImageData(String path, int* width, int* height, int* depth) override;
    // A file holding the picture's name; decoding reads the name back and copies the picture
    // (`files` must not change while a decode runs). While held, decodes wait.
    FILE* OpenImageFile(String path) override;
    unsigned char* DecodeImageFile(FILE* file, int* width, int* height, int* depth) override;
    void HoldDecodes(bool hold);

private:
    std::mutex gate;
    std::condition_variable gateChanged;
    bool held = false;

    unsigned char* Copy(const std::string& name, int* width, int* height, int* depth) const;
};
