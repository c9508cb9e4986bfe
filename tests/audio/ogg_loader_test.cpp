// The Ogg Vorbis loader over files that oggenc makes from generated sines, and over hostile
// files rebuilt from their packets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "decoders/sound_files.h"
#include "tests/audio/sound_fixtures.h"
#include "tests/support/temp_folder.h"

using namespace fixtures;

namespace {

struct Ogg {
    std::string path;
    int frames, channels, hertz;
};

// Built once: a mono and a stereo file, both well past 4096 frames, with upper-case names, and
// a mono file of several pages whose length is no whole number of blocks, so that libvorbis pads
// its last block unless told where the stream ends.
class OggLoader : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder.emplace();
        mono = {folder->File("MONO.OGG"), 10000, 1, 22050};
        stereo = {folder->File("STEREO.OGG"), 20000, 2, 44100};
        uneven = {folder->File("uneven.ogg"), 200001, 1, 22050};
        EncodeOgg(Wav(1, 22050, 16, Bytes(Sine({441}, 22050, 10000, 0.5))), mono.path);
        EncodeOgg(Wav(1, 22050, 16, Bytes(Sine({441}, 22050, 200001, 0.5))), uneven.path);
        // Left holds a sine, right is silent, so swapped or mixed channels show.
        EncodeOgg(Wav(2, 44100, 16, Bytes(Sine({441, 0}, 44100, 20000, 0.5))), stereo.path);
    }
    static void TearDownTestSuite() { folder.reset(); }
    static std::optional<TempFolder> folder;
    static Ogg mono, stereo, uneven;
};
std::optional<TempFolder> OggLoader::folder;
Ogg OggLoader::mono;
Ogg OggLoader::stereo;
Ogg OggLoader::uneven;

struct Decoded {
    int length = -7, channels = -7, format = -7, hertz = -7;
    short* samples = nullptr;
    ~Decoded() { free(samples); }
    double Rms(int channel) const {
        double sum = 0;
        for (int i = 0; i < length; ++i) {
            double v = samples[i * channels + channel] / 32768.0;
            sum += v * v;
        }
        return std::sqrt(sum / length);
    }
};

void Decode(const std::string& bytes, Decoded& d) {
    FILE* file = Open(bytes);
    d.samples = reinterpret_cast<short*>(LoadOGG(file, &d.length, &d.channels, &d.format, &d.hertz));
    fclose(file);
}

TEST_F(OggLoader, DecodesMonoAndStereoWhole) {
    for (const Ogg& ogg : {mono, stereo}) {
        SCOPED_TRACE(ogg.path);
        Decoded d;
        Decode(ReadFile(ogg.path), d);
        ASSERT_NE(d.samples, nullptr);
        EXPECT_EQ(d.length, ogg.frames);
        EXPECT_EQ(d.channels, ogg.channels);
        EXPECT_EQ(d.format, 2);
        EXPECT_EQ(d.hertz, ogg.hertz);
        // A sine of amplitude 0.5 has an RMS of 0.354.
        EXPECT_NEAR(d.Rms(0), 0.354, 0.03);
        if (ogg.channels == 2) {
            EXPECT_LT(d.Rms(1), 0.01);
        }
    }
}

TEST_F(OggLoader, OtherFilesGiveNull) {
    for (const std::string& bytes : {std::string(), std::string("OggS not really"),
                                     Wav(1, 8000, 16, "abcd")}) {
        Decoded d;
        Decode(bytes, d);
        EXPECT_EQ(d.samples, nullptr);
    }
}

// A file cut anywhere, at a page's end or inside a page, has lost the end-of-stream page.
TEST_F(OggLoader, EveryPrefixOfAFileGivesNull) {
    std::string path = folder->File("short.ogg");
    EncodeOgg(Wav(2, 8000, 16, Bytes(Sine({300, 500}, 8000, 600, 0.5))), path);
    std::string bytes = ReadFile(path);
    for (size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        Decoded d;
        Decode(bytes.substr(0, n), d);
        EXPECT_EQ(d.samples, nullptr);
        EXPECT_EQ(d.length, -7);
    }
    Decoded whole;
    Decode(bytes, whole);
    ASSERT_NE(whole.samples, nullptr);
    EXPECT_EQ(whole.length, 600);
}

// A comment header: vendor length and text, comment count, then each comment's length and text.
std::string CommentHeader(uint32_t vendorLength, const std::string& vendor, uint32_t count,
                          const std::vector<std::pair<uint32_t, std::string>>& comments) {
    std::string packet = std::string("\x03vorbis") + U32(vendorLength) + vendor + U32(count);
    for (const auto& [length, text] : comments) packet += U32(length) + text;
    return packet + "\x01";
}

TEST_F(OggLoader, HostileHeadersGiveNull) {
    const std::vector<OggPacket> good = OggPackets(ReadFile(mono.path));
    ASSERT_GT(good.size(), 3u);
    std::string noChannels = good[0].bytes;
    noChannels[11] = 0;
    struct Case {
        const char* what;
        size_t packet;  // the header replaced, or the count of packets kept when `bytes` is empty
        std::string bytes;
    };
    const Case cases[] = {
        {"identification header cut short", 0, good[0].bytes.substr(0, 20)},
        {"no channels", 0, noChannels},
        {"comment header cut short", 1, good[1].bytes.substr(0, 9)},
        {"vendor length past the packet", 1, CommentHeader(0x7FFFFFF0, "v", 0, {})},
        {"vendor length negative", 1, CommentHeader(0xFFFFFFFF, "v", 0, {})},
        {"comment count past the packet", 1, CommentHeader(1, "v", 0x7FFFFFFF, {{3, "a=b"}})},
        {"comment count negative", 1, CommentHeader(1, "v", 0x80000000, {})},
        {"comment length past the packet", 1, CommentHeader(1, "v", 2, {{3, "a=b"}, {1000, "c=d"}})},
        {"huge comment", 1, CommentHeader(1, "v", 1, {{0xFFFFFFF0, std::string(300, 'x')}})},
        {"setup header of junk", 2, std::string("\x05vorbis") + std::string(40, '\x55')},
        {"no setup header", 2, ""},
        {"only the identification header", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<OggPacket> packets = good;
        if (c.bytes.empty()) {
            packets.resize(c.packet);
        } else {
            packets[c.packet].bytes = c.bytes;
        }
        Decoded d;
        Decode(OggFile(packets), d);
        EXPECT_EQ(d.samples, nullptr);
        EXPECT_EQ(d.length, -7);  // nothing reported
    }
}

TEST_F(OggLoader, RebuiltFileDecodesLikeTheOriginal) {
    Decoded d;
    Decode(OggFile(OggPackets(ReadFile(mono.path))), d);
    ASSERT_NE(d.samples, nullptr);
    EXPECT_EQ(d.length, mono.frames);
}

std::string Join(const std::vector<std::string>& pages, size_t from, size_t to) {
    std::string bytes;
    for (size_t i = from; i < to; ++i) bytes += pages[i];
    return bytes;
}

// A file of a table, and whether it holds a whole stream.
struct Shape {
    const char* what;
    std::string bytes;
    bool whole;
};

// Decodes each file: a whole one to `frames` frames of the mono sine, any other to null with
// nothing reported.
void ExpectMonoSineOrNull(const std::vector<Shape>& shapes, int frames) {
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        Decoded d;
        Decode(shape.bytes, d);
        EXPECT_EQ(d.samples != nullptr, shape.whole);
        EXPECT_EQ(d.length, shape.whole ? frames : -7);
        if (d.samples) {
            EXPECT_EQ(d.channels, 1);
            EXPECT_NEAR(d.Rms(0), 0.354, 0.03);
        }
    }
}

// Damage after the headers, which libvorbisfile either skips as a hole or takes for the end of
// the stream: nothing of such a file is kept.
TEST_F(OggLoader, DamageOrACutAfterTheHeadersGivesNull) {
    // Long enough for several pages of audio.
    const int frames = 200000;
    std::string path = folder->File("long.ogg");
    EncodeOgg(Wav(1, 22050, 16, Bytes(Sine({441}, 22050, frames, 0.5))), path);
    const std::string bytes = ReadFile(path);
    const std::vector<std::string> pages = OggPages(bytes);
    ASSERT_GE(pages.size(), 5u);
    const size_t middle = bytes.size() / 2, last = pages.size() - 1;
    std::string noisy = bytes, flipped = bytes;
    noisy.replace(middle - 2048, 4096, FixedNoise(4096, 28));
    flipped[bytes.size() - 30] ^= 0x5A;  // in the last page
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut in half", bytes.substr(0, middle)},
        {"cut where a page ends", Join(pages, 0, last)},
        {"4 KiB of noise in the middle", noisy},
        {"a page missing in the middle", Join(pages, 0, last / 2) + Join(pages, last / 2 + 1, pages.size())},
        // The hole shows only as the page with the end-of-stream mark comes in.
        {"the page before the last missing", Join(pages, 0, last - 1) + pages[last]},
        {"the last page damaged", flipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Decoded d;
        Decode(c.bytes, d);
        EXPECT_EQ(d.samples, nullptr);
        EXPECT_EQ(d.length, -7);
    }
    Decoded whole;
    Decode(Join(pages, 0, pages.size()), whole);
    ASSERT_NE(whole.samples, nullptr);
    EXPECT_EQ(whole.length, frames);
}

TEST_F(OggLoader, AChainedStreamGivesItsFirstLink) {
    const std::string monoBytes = ReadFile(mono.path);
    for (const std::string& next : {monoBytes, ReadFile(stereo.path)}) {
        Decoded d;
        Decode(monoBytes + next, d);
        ASSERT_NE(d.samples, nullptr);
        EXPECT_EQ(d.length, mono.frames);
        EXPECT_EQ(d.channels, 1);
        EXPECT_EQ(d.hertz, mono.hertz);
    }
    // A first link cut short is cut short, whatever follows it.
    const std::vector<std::string> pages = OggPages(monoBytes);
    Decoded d;
    Decode(Join(pages, 0, pages.size() - 1) + ReadFile(stereo.path), d);
    EXPECT_EQ(d.samples, nullptr);
}

// Some encoders end a stream with an empty page that carries only the end-of-stream mark: the
// stream is whole once that page has come, whatever follows it, and ends where its last granule
// position says, though libvorbis then pads its last block.
TEST_F(OggLoader, AnEndMarkOnAnEmptyPageEndsTheStream) {
    for (const Ogg& ogg : {mono, uneven}) {
        SCOPED_TRACE(ogg.path);
        const std::string bytes = EndOnEmptyPage(ReadFile(ogg.path));
        const std::vector<std::string> pages = OggPages(bytes);
        const size_t last = pages.size() - 1;
        ASSERT_EQ(pages[last].size(), 27u);
        const std::string next = ReadFile(stereo.path);
        std::string damaged = bytes;
        damaged[damaged.size() - 10] ^= 0x5A;  // in the empty page's header
        ExpectMonoSineOrNull({
            {"alone", bytes, true},
            {"the first link of a chain", bytes + next, true},
            {"followed by only the first page of another link", bytes + OggPages(next)[0], true},
            {"the empty page doubled", bytes + pages[last], true},
            {"cut before the empty page", Join(pages, 0, last), false},
            {"cut before the empty page, then another link", Join(pages, 0, last) + next, false},
            {"cut inside the empty page", bytes.substr(0, bytes.size() - 1), false},
            {"the empty page damaged", damaged, false},
        }, ogg.frames);
    }
}

// Once a stream has ended, a page of it written again after the end is not part of the sound.
TEST_F(OggLoader, PagesOfAStreamAfterItsEndAreSkipped) {
    const std::string bytes = ReadFile(uneven.path);
    const std::vector<std::string> pages = OggPages(bytes);
    ASSERT_GE(pages.size(), 5u);
    ExpectMonoSineOrNull({
        {"the last page doubled", bytes + pages.back(), true},
        {"a copy of an audio page after the end", bytes + pages[3], true},
    }, uneven.frames);
}

// The file rebuilt with its sound's granule positions moved `by` frames on from zero.
std::string StartingPastZero(const std::string& oggBytes, long long by) {
    std::vector<OggPacket> packets = OggPackets(oggBytes);
    for (size_t i = 3; i < packets.size(); ++i) {
        if (packets[i].granule != -1) packets[i].granule += by;
    }
    return OggFile(packets);
}

// A stream whose granule positions start past zero declares more frames than it holds: it keeps
// what it decodes.
TEST_F(OggLoader, AStreamStartingPastZeroKeepsWhatItDecodes) {
    Decoded d;
    Decode(EndOnEmptyPage(StartingPastZero(ReadFile(uneven.path), 1000000)), d);
    ASSERT_NE(d.samples, nullptr);
    EXPECT_GE(d.length, uneven.frames);
    ASSERT_LT(d.length, uneven.frames + 2048);  // at most a long block of padding
    EXPECT_NEAR(d.Rms(0), 0.354, 0.03);
}

// A link may hold streams begun together, their pages interleaved: the first Vorbis stream is
// decoded, and only its own end makes it whole. The other stream's last pages come after the
// first's and its granule positions start far from zero, so that its end or its length, taken
// for the first's, shows.
TEST_F(OggLoader, ALinkOfStreamsBegunTogetherGivesTheFirst) {
    const std::string first = ReadFile(uneven.path), other = StartingPastZero(first, 1000000);
    const std::vector<std::string> firstPages = OggPages(first), otherPages = OggPages(other);
    ASSERT_GE(otherPages.size(), firstPages.size());
    ExpectMonoSineOrNull({
        {"both whole", Grouped(first, other), true},
        {"the first's end mark on an empty page", Grouped(EndOnEmptyPage(first), other), true},
        {"the other cut short", Grouped(first, Join(otherPages, 0, otherPages.size() - 1)), true},
        {"the first cut short", Grouped(Join(firstPages, 0, firstPages.size() - 1), other), false},
    }, uneven.frames);
}

}  // namespace
