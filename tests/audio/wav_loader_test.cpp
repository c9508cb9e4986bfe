// The WAV loader over hand-built files: every rule of the layout, the quirks kept on purpose,
// and hostile sizes that must give null without hanging or allocating absurdly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "decoders/sound_files.h"
#include "tests/audio/sound_fixtures.h"

using namespace fixtures;

namespace {

// What LoadWAV reports for one file, with a copy of the sample block it returned.
struct Decoded {
    int length, channels, format, hertz;
    std::string data;
};

std::optional<Decoded> Load(const std::string& bytes) {
    FILE* file = Open(bytes);
    // Every field starts at -7, so a successful load that never writes one of them fails its check
    // instead of passing on a default zero.
    Decoded d{-7, -7, -7, -7, {}};
    unsigned char* block = LoadWAV(file, &d.length, &d.channels, &d.format, &d.hertz);
    // The file is closed here whatever the result, since LoadWAV leaves it open.
    fclose(file);
    if (!block) return std::nullopt;
    // The block holds length frames of channels samples of format bytes each, so 1000 frames of
    // 16-bit stereo copy 1000 * 2 * 2 = 4000 bytes.
    d.data.assign(reinterpret_cast<char*>(block),
                  static_cast<size_t>(d.length) * d.channels * d.format);
    free(block);
    return d;
}

// 4000 bytes at 4 bytes a 16-bit stereo frame make the 1000 frames the table expects.
const std::string kPcm16Stereo(4000, '\x11');
const std::string kFmt16Stereo = Chunk("fmt ", Fmt(1, 2, 44100, 16));

struct LoadCase {
    const char* name;
    std::string bytes;
    int length = -1;  // -1: the loader must give null
    // These fields are only checked when length is not negative, so null cases leave them at zero.
    int channels = 0, format = 0, hertz = 0;
};

std::vector<LoadCase> Cases() {
    const std::string data = Chunk("data", kPcm16Stereo);
    // Format is bytes per sample, so 24 bits give 3. A data chunk of 4003 bytes at 4 bytes a frame
    // gives 1000 frames, and the last 3 bytes are dropped. An odd-sized chunk is followed directly
    // by the next header, so a pad byte after it misaligns that header and the load gives null.
    return {
        {"16-bit stereo", Riff(kFmt16Stereo + data), 1000, 2, 2, 44100},
        {"8-bit mono", Wav(1, 8000, 8, "abcde"), 5, 1, 1, 8000},
        {"24-bit is read as 3 bytes a sample", Wav(1, 48000, 24, std::string(9, 'x')), 3, 1, 3,
         48000},
        {"partial frame at the end is dropped", Wav(2, 22050, 16, std::string(4003, 'x')), 1000, 2,
         2, 22050},
        {"empty data chunk", Wav(1, 8000, 16, ""), 0, 1, 2, 8000},
        {"LIST before data", Riff(kFmt16Stereo + Chunk("LIST", "INFOabcd") + data), 1000, 2, 2,
         44100},
        {"format chunk of 18 bytes", Riff(Chunk("fmt ", Fmt(1, 2, 44100, 16) + "zz") + data),
         1000, 2, 2, 44100},
        {"odd chunk without a pad byte", Riff(kFmt16Stereo + Chunk("odd ", "abc") + data), 1000, 2,
         2, 44100},
        {"chunks after data are not read", Riff(kFmt16Stereo + data + "junk"), 1000, 2, 2, 44100},
        {"fmt not the first chunk", Riff(Chunk("LIST", "abcd") + kFmt16Stereo + data)},
        {"RIFF misspelt", "RIFX" + Riff(kFmt16Stereo + data).substr(4)},
        {"WAVE misspelt", Riff(kFmt16Stereo + data).replace(8, 4, "AVI ")},
        {"floating-point format tag 3", Riff(Chunk("fmt ", Fmt(3, 2, 44100, 32)) + data)},
        {"extensible format tag", Riff(Chunk("fmt ", Fmt(0xFFFE, 2, 44100, 16)) + data)},
        {"no data chunk", Riff(kFmt16Stereo + Chunk("LIST", "abcd"))},
        {"data shorter than its size", Riff(kFmt16Stereo + Chunk("data", 4000, "short"))},
        {"pad byte after an odd chunk", Riff(kFmt16Stereo + Chunk("odd ", "abc") + std::string(1, '\0') + data)},
        {"format chunk cut short", Riff(Chunk("fmt ", Fmt(1, 2, 44100, 16).substr(0, 14)))},
        // Hostile sizes: each would mean a huge allocation, a skip past the end, a division
        // by zero or a read that never ends.
        {"data size 0xFFFFFFFF", Riff(kFmt16Stereo + Chunk("data", 0xFFFFFFFF, "abcd"))},
        {"data size just past the end", Riff(kFmt16Stereo + Chunk("data", 5, "abcd"))},
        {"skip size 0xFFFFFFFF", Riff(kFmt16Stereo + Chunk("LIST", 0xFFFFFFFF, "") + data)},
        {"skip size 0x80000000", Riff(kFmt16Stereo + Chunk("LIST", 0x80000000, "") + data)},
        {"format chunk size 0xFFFFFFFF",
         Riff(Chunk("fmt ", 0xFFFFFFFF, Fmt(1, 2, 44100, 16)) + data)},
        {"zero channels", Riff(Chunk("fmt ", Fmt(1, 0, 44100, 16)) + data)},
        {"4 bits a sample", Riff(Chunk("fmt ", Fmt(1, 2, 44100, 4)) + data)},
        {"zero bits a sample", Riff(Chunk("fmt ", Fmt(1, 2, 44100, 0)) + data)},
        {"many zero-size chunks then the end", Riff(kFmt16Stereo + [] {
             // A thousand empty chunks with no data chunk must end in null at the end of the file
             // rather than loop.
             std::string chunks;
             for (int i = 0; i < 1000; ++i) chunks += Chunk("none", "");
             return chunks;
         }())},
    };
}

// Each case runs under its own trace, so a failure names the case. An ASSERT failure returns from
// the whole test and skips the cases after it.
TEST(WavLoader, TableOfFiles) {
    for (const LoadCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::optional<Decoded> d = Load(c.bytes);
        if (c.length < 0) {
            EXPECT_FALSE(d.has_value());
            continue;
        }
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->length, c.length);
        EXPECT_EQ(d->channels, c.channels);
        EXPECT_EQ(d->format, c.format);
        EXPECT_EQ(d->hertz, c.hertz);
    }
}

TEST(WavLoader, DataBytesArriveUnchanged) {
    std::string pcm = Bytes(Sine({441, 0}, 44100, 300, 0.5));
    // The one-byte LIST chunk has an odd size with no pad byte after it, and the data after it
    // must still come out byte for byte.
    std::optional<Decoded> d = Load(Riff(kFmt16Stereo + Chunk("LIST", "x") + Chunk("data", pcm)));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->data, pcm);
}

TEST(WavLoader, ReadsFromTheCurrentPositionAndLeavesTheFileOpen) {
    std::string wav = Wav(1, 8000, 8, "abcd");
    FILE* file = Open("prefix" + wav + "tail");
    // "prefix" is 6 bytes, so the load starts at the RIFF header. Afterwards the position lies
    // just past the data chunk, which is why the next 4 bytes read are "tail".
    fseek(file, 6, SEEK_SET);
    int length, channels, format, hertz;
    unsigned char* block = LoadWAV(file, &length, &channels, &format, &hertz);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 4), "abcd");
    free(block);
    char rest[5] = {};
    EXPECT_EQ(fread(rest, 1, 4, file), 4u);
    EXPECT_STREQ(rest, "tail");
    fclose(file);
}

TEST(WavLoader, EveryPrefixOfAValidFileGivesNullOrAWholeSample) {
    // The file has an 18-byte format chunk and an odd LIST chunk. Each cut shorter than the whole
    // must give null, and only the whole file gives the sample.
    std::string wav = Riff(Chunk("fmt ", Fmt(1, 2, 22050, 16) + "zz") + Chunk("LIST", "abc") +
                           Chunk("data", Bytes(Sine({300, 600}, 22050, 40, 0.3))));
    for (size_t n = 0; n < wav.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(Load(wav.substr(0, n)).has_value());
    }
    std::optional<Decoded> whole = Load(wav);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->length, 40);
}

}  // namespace
