// Sound files by name: the loader that the extension chooses, and decoding with it on any thread.
#include <cstdint>
#include <cstdlib>

#include "decoders/sound_files.h"
#include "runtime/runtime.h"

namespace {

bool ends_with(const String& text, const String& suffix) {
    int n = text.Length(), k = suffix.Length();
    return n >= k && text.Slice(n - k) == suffix;
}

}  // namespace

SoundLoader SoundLoaderFor(const String& path) {
    String name = path.ToLower();
    if (ends_with(name, String(u".wav"))) return LoadWAV;
    if (ends_with(name, String(u".ogg"))) return LoadOGG;
    return nullptr;
}

unsigned char* DecodeSoundFile(FILE* file, SoundLoader loader, int* length, int* channels,
                               int* format, int* hertz) {
    int frames = 0;
    unsigned char* samples = loader ? loader(file, &frames, channels, format, hertz) : nullptr;
    std::fclose(file);
    // A file of no frames at all (an Ogg stream of headers alone, an empty data chunk) has
    // nothing to play, so it counts as a file that could not be decoded.
    if (samples && frames == 0) {
        std::free(samples);
        samples = nullptr;
    }
    if (samples) {
        *length = frames;
        int64_t bytes = static_cast<int64_t>(*length) * *channels * *format;
        gc_ext_malloced(bytes > INT32_MAX ? INT32_MAX : static_cast<int>(bytes));
    }
    return samples;
}
