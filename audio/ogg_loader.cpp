// Ogg Vorbis files decoded whole with stb_vorbis into interleaved 16-bit samples.
//
// The block always keeps room for 4096 more frames before the next decode, which is more than
// one Vorbis packet gives. Sizes are counted in size_t, and a stream that would decode past
// kMaxDecodedBytes, or whose block cannot be allocated, gives null.
//
// stb_vorbis loses its temporary memory when a stream's headers are cut short, so the decoder
// works inside one arena of ours, which is freed in every case.
#include <cstdlib>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "audio/sound_files.h"

namespace {

constexpr size_t kFramesOfRoom = 4096;
// Music is decoded whole; nothing this game ships comes near this.
constexpr size_t kMaxDecodedBytes = size_t{256} << 20;
// The decoder's arena starts here and doubles while a stream's setup needs more.
constexpr int kFirstArenaBytes = 256 << 10;
constexpr int kMaxArenaBytes = 64 << 20;

struct Decoder {
    stb_vorbis* vorbis = nullptr;
    std::unique_ptr<char[]> arena;

    ~Decoder() {
        if (vorbis) stb_vorbis_close(vorbis);
    }

    // Opens the stream at the file's current position; false when it is not Ogg Vorbis.
    bool Open(FILE* file) {
        long start = ftell(file);
        for (int bytes = kFirstArenaBytes; bytes <= kMaxArenaBytes; bytes *= 2) {
            arena.reset(new (std::nothrow) char[bytes]);
            if (!arena || fseek(file, start, SEEK_SET) != 0) return false;
            stb_vorbis_alloc alloc{arena.get(), bytes};
            int error = 0;
            vorbis = stb_vorbis_open_file(file, 0, &error, &alloc);
            if (vorbis) return true;
            if (error != VORBIS_outofmem) return false;
        }
        return false;
    }
};

// Grows the block to `values` 16-bit values; false (the block untouched) when that fails.
bool Grow(short*& block, size_t values) {
    if (values * sizeof(short) > kMaxDecodedBytes) return false;
    auto* grown = static_cast<short*>(realloc(block, values * sizeof(short)));
    if (!grown) return false;
    block = grown;
    return true;
}

}  // namespace

unsigned char* LoadOGG(FILE* file, int* length, int* channels, int* format, int* hertz) {
    Decoder decoder;
    if (!decoder.Open(file)) return nullptr;
    stb_vorbis_info info = stb_vorbis_get_info(decoder.vorbis);
    const size_t channelCount = static_cast<size_t>(info.channels);

    short* block = nullptr;
    size_t capacity = channelCount * kFramesOfRoom;
    size_t used = 0;
    size_t frames = 0;
    bool ok = Grow(block, capacity);
    while (ok) {
        int n = stb_vorbis_get_frame_short_interleaved(decoder.vorbis, info.channels,
                                                       block + used,
                                                       static_cast<int>(capacity - used));
        if (n <= 0) break;
        frames += static_cast<size_t>(n);
        used += static_cast<size_t>(n) * channelCount;
        if (capacity < used + channelCount * kFramesOfRoom) {
            capacity *= 2;
            ok = Grow(block, capacity);
        }
    }
    if (!ok) {
        free(block);
        return nullptr;
    }
    *length = static_cast<int>(frames);
    *channels = info.channels;
    *format = 2;
    *hertz = static_cast<int>(info.sample_rate);
    return reinterpret_cast<unsigned char*>(block);
}
