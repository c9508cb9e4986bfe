#include "tests/audio/sound_fixtures.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fixtures {

std::string U16(uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string U32(uint32_t value) {
    return U16(static_cast<uint16_t>(value & 0xFFFF)) + U16(static_cast<uint16_t>(value >> 16));
}

std::string Chunk(const std::string& tag, const std::string& payload) {
    return Chunk(tag, static_cast<uint32_t>(payload.size()), payload);
}

std::string Chunk(const std::string& tag, uint32_t size, const std::string& payload) {
    return tag + U32(size) + payload;
}

std::string Fmt(uint16_t formatTag, uint16_t channels, uint32_t hertz, uint16_t bits) {
    uint16_t align = static_cast<uint16_t>(channels * (bits / 8));
    return U16(formatTag) + U16(channels) + U32(hertz) + U32(hertz * align) + U16(align) +
           U16(bits);
}

std::string Riff(const std::string& chunks) {
    return "RIFF" + U32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

std::string Wav(uint16_t channels, uint32_t hertz, uint16_t bits, const std::string& data) {
    return Riff(Chunk("fmt ", Fmt(1, channels, hertz, bits)) + Chunk("data", data));
}

std::vector<int16_t> Sine(const std::vector<double>& hz, int hertz, int frames, double amplitude) {
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        for (double f : hz) {
            double v = amplitude * std::sin(2 * M_PI * f * i / hertz);
            samples.push_back(static_cast<int16_t>(std::lround(v * 32767)));
        }
    }
    return samples;
}

std::string Bytes(const std::vector<int16_t>& samples) {
    std::string out;
    for (int16_t s : samples) out += U16(static_cast<uint16_t>(s));
    return out;
}

FILE* Open(const std::string& bytes) {
    FILE* file = tmpfile();
    if (!file) throw std::runtime_error("tmpfile failed");
    fwrite(bytes.data(), 1, bytes.size(), file);
    rewind(file);
    return file;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string TempDir() {
    std::string pattern = "/tmp/zarnoflicker-audio-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

void EncodeOgg(const std::string& wavBytes, const std::string& oggPath) {
    std::string wavPath = oggPath + ".source.wav";
    WriteFile(wavPath, wavBytes);
    std::string command = "oggenc -Q -q 4 -o '" + oggPath + "' '" + wavPath + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("oggenc failed: " + command);
}

}  // namespace fixtures
