// Ogg Vorbis files decoded whole with libvorbisfile into interleaved 16-bit samples.
//
// The file is read as a plain stream from its current position: decoding needs no seeking, and
// a hostile file then cannot send the decoder searching through it. The block always keeps room
// for 4096 more frames before the next read. A stream that would decode past kMaxDecodedBytes,
// or whose block cannot be allocated, gives null, and so does one damaged or cut short after its
// headers: playing the part before the damage would hide the fault. A chained stream gives its
// first link. The sound ends where the stream's last granule position says, also when its
// end-of-stream mark is on a page of its own. Only the caller's file and the block are touched,
// so this may run on any thread.
#include <vorbis/vorbisfile.h>

#include <climits>
#include <cstdlib>

#include "decoders/decode_limits.h"
#include "decoders/ogg_first_link.h"
#include "decoders/sound_files.h"

namespace {

constexpr size_t kFramesOfRoom = 4096;

// libvorbisfile reads bytes: `size` is 1.
size_t read_link(void* into, size_t size, size_t count, void* link) {
    return static_cast<OggFirstLink*>(link)->Read(into, size * count);
}

// No seek, no tell, and the caller closes the file.
const ov_callbacks kStreamOnly = {read_link, nullptr, nullptr, nullptr};

class Decoder {
public:
    explicit Decoder(FILE* file) : link_(file) {
        open_ = ov_open_callbacks(&link_, &vorbis_, nullptr, 0, kStreamOnly) == 0;
        if (open_) serial_ = ov_serialnumber(&vorbis_, -1);
    }
    ~Decoder() {
        if (open_) ov_clear(&vorbis_);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool open() const { return open_; }
    // The stream information.
    const vorbis_info& info() { return *ov_info(&vorbis_, -1); }
    // Up to `bytes` bytes of little-endian signed 16-bit samples: the count read, 0 at the end of
    // the first link, negative when the stream is damaged.
    long read(short* into, size_t bytes) {
        int n = bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
        return ov_read(&vorbis_, reinterpret_cast<char*>(into), n, 0, 2, 1, nullptr);
    }
    // True once the stream's end-of-stream page has been read: libvorbisfile ends a stream cut
    // short as it ends a whole one, and only this page tells them apart.
    bool Ended() const { return link_.Ended(serial_); }
    // The stream's last granule position, -1 when it gave none.
    ogg_int64_t LastGranule() const { return link_.LastGranule(serial_); }

private:
    OggFirstLink link_;
    OggVorbis_File vorbis_{};
    bool open_ = false;
    long serial_ = 0;  // of the stream decoded
};

// Grows the block to `values` 16-bit values; false (the block untouched) when that fails.
bool Grow(short*& block, size_t values) {
    if (values > kMaxDecodedBytes / sizeof(short)) return false;
    auto* grown = static_cast<short*>(std::realloc(block, values * sizeof(short)));
    if (!grown) return false;
    block = grown;
    return true;
}

// The frames of the decoded stream that belong to its sound. libvorbis trims the padding off
// the last block only when the last packet carries the end-of-stream mark, not when an empty page
// after it does. A stream whose granule positions start at zero decodes its last position plus
// at most a block of padding, and one starting past zero declares more than it decodes: so the
// sound is cut to the last position only where that is less than what was decoded.
size_t SoundFrames(size_t decoded, ogg_int64_t lastGranule) {
    if (lastGranule >= 0 && static_cast<unsigned long long>(lastGranule) < decoded) {
        return static_cast<size_t>(lastGranule);
    }
    return decoded;
}

}  // namespace

unsigned char* LoadOGG(FILE* file, int* length, int* channels, int* format, int* hertz) {
    Decoder decoder(file);
    if (!decoder.open()) return nullptr;
    const int channelCount = decoder.info().channels;
    const long rate = decoder.info().rate;
    const size_t frameValues = static_cast<size_t>(channelCount);

    short* block = nullptr;
    size_t capacity = frameValues * kFramesOfRoom;
    size_t used = 0;
    long n = 0;
    bool fits = Grow(block, capacity);
    while (fits && (n = decoder.read(block + used, (capacity - used) * sizeof(short))) > 0) {
        used += static_cast<size_t>(n) / sizeof(short);
        if (capacity < used + frameValues * kFramesOfRoom) {
            capacity *= 2;
            fits = Grow(block, capacity);
        }
    }
    // Damage fails the stream even once its end-of-stream page has come: a hole just before that
    // page shows only as it comes in.
    if (!fits || n < 0 || !decoder.Ended()) {
        std::free(block);
        return nullptr;
    }
    *length = static_cast<int>(SoundFrames(used / frameValues, decoder.LastGranule()));
    *channels = channelCount;
    *format = 2;
    *hertz = static_cast<int>(rate);
    return reinterpret_cast<unsigned char*>(block);
}
