// Decoding sound files for the audio device, chosen by the name's extension.
#include <cstdint>

#include "audio/audio.h"
#include "host/glfw_game.h"

namespace {

bool ends_with(const String& text, const String& suffix) {
    int n = text.Length(), k = suffix.Length();
    return n >= k && text.Slice(n - k) == suffix;
}

}  // namespace

unsigned char* BBGlfwGame::LoadAudioData(String path, int* length, int* channels, int* format, int* hertz) {
    FILE* file = OpenFile(path, String(u"rb"));
    if (!file) return nullptr;
    String name = path.ToLower();
    unsigned char* samples = nullptr;
    if (ends_with(name, String(u".wav"))) {
        samples = LoadWAV(file, length, channels, format, hertz);
    } else if (ends_with(name, String(u".ogg"))) {
        samples = LoadOGG(file, length, channels, format, hertz);
    }
    std::fclose(file);
    if (samples) {
        int64_t bytes = static_cast<int64_t>(*length) * *channels * *format;
        gc_ext_malloced(bytes > INT32_MAX ? INT32_MAX : static_cast<int>(bytes));
    }
    return samples;
}
