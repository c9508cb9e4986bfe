// Sound files built by the tests: WAV byte strings assembled chunk by chunk, sine waves, Ogg
// Vorbis files encoded from them with Debian's oggenc, and Ogg files rebuilt packet by packet.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace fixtures {

std::string U16(uint16_t value);
std::string U32(uint32_t value);

// A chunk: tag, 32-bit size (the payload's own unless given), payload.
std::string Chunk(const std::string& tag, const std::string& payload);
std::string Chunk(const std::string& tag, uint32_t size, const std::string& payload);
// The 16 bytes of a format chunk's payload.
std::string Fmt(uint16_t formatTag, uint16_t channels, uint32_t hertz, uint16_t bits);
// "RIFF", a size, "WAVE" and the chunks as given.
std::string Riff(const std::string& chunks);
// A complete PCM WAV file holding these bytes.
std::string Wav(uint16_t channels, uint32_t hertz, uint16_t bits, const std::string& data);

// Interleaved 16-bit frames: channel c holds a sine of hz[c] (0 for silence) at `amplitude`.
std::vector<int16_t> Sine(const std::vector<double>& hz, int hertz, int frames, double amplitude);
std::string Bytes(const std::vector<int16_t>& samples);

// A file opened for reading over these bytes (closed by the caller).
FILE* Open(const std::string& bytes);
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
// Encodes a 16-bit WAV file into an Ogg Vorbis file at `oggPath` with oggenc.
void EncodeOgg(const std::string& wavBytes, const std::string& oggPath);

// One packet of an Ogg stream and the granule position it ends at (-1: none given).
struct OggPacket {
    std::string bytes;
    long long granule = -1;
};
// The packets of an Ogg file's first logical stream, and an Ogg file made of packets (one
// stream, a page of its own for the first packet and one more for the other two headers, as
// an encoder does).
std::vector<OggPacket> OggPackets(const std::string& oggBytes);
std::string OggFile(const std::vector<OggPacket>& packets);
// The pages of an Ogg file, each as its bytes, in file order.
std::vector<std::string> OggPages(const std::string& oggBytes);
// The same one-stream Ogg file with its end-of-stream mark moved from its last page onto an
// empty page of its own after it, as some encoders end a stream.
std::string EndOnEmptyPage(const std::string& oggBytes);
// Two one-stream Ogg files as the streams of one link, begun together: both first pages, then
// their other pages taken in turn. The second stream's serial number becomes the first's plus 1.
std::string Grouped(const std::string& first, const std::string& second);
// `count` bytes that look random, the same for the same seed on every run.
std::string FixedNoise(size_t count, unsigned seed);

}  // namespace fixtures
