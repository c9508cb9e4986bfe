/*
 * Records each GL call as a name with whole-number arguments, copying drawn vertices out of the
 * batch given to BeginFrame, queuing errors for GetError and serving ReadPixels from a preset
 * window image. FakeHost serves images from an in-memory table: an opened file holds only the
 * picture's name, and decoding reads the name back and copies the picture, waiting first while
 * HoldDecodes has closed the gate.
 */
#include "tests/support/gl_recorder.h"

#include <cstdlib>
#include <cstring>

std::vector<GLCall> GLRecorder::Named(const std::string& name) const {
    std::vector<GLCall> found;
    for (const GLCall& call : calls) {
        if (call.name == name) found.push_back(call);
    }
    return found;
}

std::vector<GLCall> GLRecorder::Draws() const {
    std::vector<GLCall> found;
    for (const GLCall& call : calls) {
        if (call.name == "DrawArrays" || call.name == "DrawElements") found.push_back(call);
    }
    return found;
}

void GLRecorder::BeginFrame(int width, int height, const BatchVertex* vertices) {
    // Draws copy from this pointer, so the array must stay valid until the frame's draws are
    // recorded.
    batch = vertices;
    Record("BeginFrame", {width, height});
}

void GLRecorder::ClearColor(float r, float g, float b, float a) {
    // Recorded in 0..255 steps, so tests compare whole numbers.
    auto step = [](float part) { return static_cast<long long>(part * 255 + 0.5f); };
    // For example, r = 0.5 gives 0.5 * 255 + 0.5 = 128.
    Record("ClearColor", {step(r), step(g), step(b), step(a) / 255});
}

void GLRecorder::DrawArrays(unsigned mode, int first, int count) {
    Record("DrawArrays", {mode, first, count});
    if (batch) calls.back().vertices.assign(batch + first, batch + first + count);
}

void GLRecorder::DrawElements(unsigned mode, int count, const uint16_t* indices) {
    Record("DrawElements", {mode, count});
    if (!batch) return;
    // Each index picks a batch vertex, so indices 0, 1, 2, 2, 1, 3 record six vertices, with the
    // shared ones repeated.
    for (int i = 0; i < count; ++i) calls.back().vertices.push_back(batch[indices[i]]);
}

unsigned GLRecorder::GenTexture() {
    unsigned texture = nextTexture++;
    Record("GenTexture", {texture});
    return texture;
}

void GLRecorder::TexImage(unsigned format, int width, int height) {
    Record("TexImage", {format, width, height});
    // 64 & 63 is 0, so 64 passes; 48 & 47 is 32, so 48 fails; 0 and negative sizes fail.
    auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    if (refuseNonPowerOfTwo && !(powerOfTwo(width) && powerOfTwo(height))) {
        errors.push_back(GL_INVALID_VALUE);
    }
}

void GLRecorder::TexSubImage(int x, int y, int w, int h, unsigned format, const void* pixels) {
    Record("TexSubImage", {x, y, w, h, format});
    // Bytes per pixel; formats not listed count as 1, so a 4x2 GL_RGB upload copies 24 bytes.
    int depth = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : format == GL_LUMINANCE_ALPHA ? 2 : 1;
    const unsigned char* bytes = static_cast<const unsigned char*>(pixels);
    uploads.emplace_back(bytes, bytes + static_cast<size_t>(w) * h * depth);
}

unsigned GLRecorder::GetError() {
    if (errors.empty()) return GL_NO_ERROR;
    unsigned error = errors.front();
    errors.pop_front();
    return error;
}

void GLRecorder::ReadPixels(int x, int y, int w, int h, void* bgra) {
    Record("ReadPixels", {x, y, w, h});
    unsigned char* out = static_cast<unsigned char*>(bgra);
    for (int row = 0; row < h; ++row) {
        // Window rows are windowWidth pixels of 4 bytes each: x 10, y 2, row 0 in a 640-wide
        // window start at byte (2 * 640 + 10) * 4 = 5160.
        size_t from = (static_cast<size_t>(y + row) * windowWidth + x) * 4;
        std::memcpy(out + static_cast<size_t>(row) * w * 4, window.data() + from, w * 4u);
    }
}

void FakeHost::AddFile(const std::string& path, int width, int height, int depth,
                       unsigned char fill) {
    // Replaces any picture already at the path; a zero size gives no bytes, which Copy refuses.
    files[path] = {width, height, depth,
                   std::vector<unsigned char>(static_cast<size_t>(width) * height * depth, fill)};
}

bool FakeHost::WindowSize(int* width, int* height) {
    *width = windowWidth;
    *height = windowHeight;
    return true;
}

unsigned char* FakeHost::LoadImageData(String path, int* width, int* height, int* depth) {
    std::string name = path.ToUtf8();
    // Every asked path is recorded, whether it is found or not.
    opened.push_back(name);
    return Copy(name, width, height, depth);
}

FILE* FakeHost::OpenImageFile(String path) {
    std::string name = path.ToUtf8();
    if (!files.count(name)) return nullptr;
    FILE* file = std::tmpfile();
    std::fputs(name.c_str(), file);
    std::rewind(file);
    return file;
}

void FakeHost::HoldDecodes(bool hold) {
    std::lock_guard<std::mutex> lock(gate);
    held = hold;
    gateChanged.notify_all();
}

unsigned char* FakeHost::DecodeImageFile(FILE* file, int* width, int* height, int* depth) {
    {
        std::unique_lock<std::mutex> lock(gate);
        // Waits while held; HoldDecodes(false) wakes every waiting decode.
        gateChanged.wait(lock, [this] { return !held; });
    }
    char name[512] = {};
    // The zeroed buffer keeps at most 511 name bytes; the file is closed here, so the caller's
    // handle is used up.
    size_t n = std::fread(name, 1, sizeof name - 1, file);
    std::fclose(file);
    return Copy(std::string(name, n), width, height, depth);
}

unsigned char* FakeHost::Copy(const std::string& name, int* width, int* height, int* depth) const {
    auto found = files.find(name);
    if (found == files.end() || found->second.bytes.empty()) return nullptr;
    const Picture& picture = found->second;
    // Taken from malloc, so the caller releases it with free.
    unsigned char* block = static_cast<unsigned char*>(std::malloc(picture.bytes.size() + 1));
    std::memcpy(block, picture.bytes.data(), picture.bytes.size());
    *width = picture.width;
    *height = picture.height;
    *depth = picture.depth;
    return block;
}
