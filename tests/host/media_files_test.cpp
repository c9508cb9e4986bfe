// Image and sound files decoded for the devices, found by name and extension.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "host/utf8_path.h"
#include "tests/support/fake_platform.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class MediaFiles : public ::testing::Test {
protected:
    FakePlatform platform;
    TestHost host{platform};
    TempFolder temp;
    fs::path dir = temp.Path();

    String Write(const std::string& file, const std::string& bytes) {
        std::ofstream((dir / file).string(), std::ios::binary) << bytes;
        return PathFromUtf8((dir / file).string());
    }
};

// 16-bit stereo PCM at 22050 Hz with two frames.
std::string tiny_wav() {
    std::string wav("RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x22\x56\0\0\x88\x58\x01\0\x04\0\x10\0data\x08\0\0\0", 44);
    return wav + std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
}

TEST_F(MediaFiles, SoundsAreChosenByExtensionWhateverItsCase) {
    struct Case {
        const char* name;
        bool decoded;
    };
    const Case cases[] = {{"a.wav", true}, {"b.WAV", true}, {"c.mp3", false}, {"d.wav.txt", false}, {"wav", false}};
    for (const Case& c : cases) {
        int length = 0, channels = 0, format = 0, hertz = 0;
        unsigned char* samples = host.LoadAudioData(Write(c.name, tiny_wav()), &length, &channels, &format, &hertz);
        EXPECT_EQ(samples != nullptr, c.decoded) << c.name;
        if (!samples) continue;
        EXPECT_EQ(length, 2);
        EXPECT_EQ(channels, 2);
        EXPECT_EQ(format, 2);
        EXPECT_EQ(hertz, 22050);
        EXPECT_EQ(samples[7], 8);
        std::free(samples);
    }
    int length = 0, channels = 0, format = 0, hertz = 0;
    EXPECT_EQ(host.LoadAudioData(String(u"/nonexistent/x.wav"), &length, &channels, &format, &hertz), nullptr);
}

std::string le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }
std::string be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 8 & 0xFF),
            static_cast<char>(v & 0xFF)};
}

// A PNG of 8-bit samples (colour type 0 grey, 2 RGB, 4 grey and alpha, 6 RGBA) whose header
// claims this size, holding these scanlines (each a filter byte and its samples) uncompressed.
std::string png(uint32_t width, uint32_t height, int colorType, const std::string& scanlines) {
    auto chunk = [](const std::string& type, const std::string& data) {
        std::string body = type + data;
        uint32_t crc = 0xFFFFFFFF;
        for (unsigned char byte : body) {
            crc ^= byte;
            for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
        }
        return be32(static_cast<uint32_t>(data.size())) + body + be32(~crc);
    };
    std::string zlib = "\x78\x01";
    size_t at = 0;
    do {
        size_t n = std::min<size_t>(65535, scanlines.size() - at);
        zlib += static_cast<char>(at + n == scanlines.size()) + le16(static_cast<int>(n)) +
                le16(static_cast<int>(~n & 0xFFFF)) + scanlines.substr(at, n);
        at += n;
    } while (at < scanlines.size());
    uint32_t a = 1, b = 0;
    for (unsigned char byte : scanlines) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    zlib += be32(b << 16 | a);
    std::string ihdr = be32(width) + be32(height) + '\x08' + static_cast<char>(colorType) + std::string(3, '\0');
    return std::string("\x89PNG\r\n\x1a\n") + chunk("IHDR", ihdr) + chunk("IDAT", zlib) + chunk("IEND", "");
}

TEST_F(MediaFiles, ImagesKeepTheirOwnChannelCount) {
    int width = 0, height = 0, depth = 0;
    unsigned char* pixels = host.LoadImageData(Write("grey.png", png(2, 1, 0, std::string("\0\x10\x20", 3))), &width, &height, &depth);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(pixels[1], 0x20);
    std::free(pixels);
    EXPECT_EQ(host.LoadImageData(Write("junk.png", "not a picture"), &width, &height, &depth), nullptr);
    EXPECT_EQ(host.LoadImageData(String(u"/nonexistent/x.png"), &width, &height, &depth), nullptr);
    EXPECT_EQ(width, 2);
}

// An uncompressed 32-bit TGA header claiming this size, and a few pixel bytes.
std::string tga(int width, int height) {
    return std::string("\0\0\x02\0\0\0\0\0\0\0\0\0", 12) + le16(width) + le16(height) + "\x20\x28" + "abcde";
}

// Pictures too large to decode are refused from their headers, before any pixel is allocated;
// the game's pictures are PNG, and other formats are not decoded at all.
TEST_F(MediaFiles, PicturesPastTheLimitsOrNotPngGiveNull) {
    const std::string junk = "\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01";
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"PNG claiming 30000 x 30000", png(30000, 30000, 6, junk)},
        {"PNG claiming 4 billion pixels wide", png(0xFFFFFFF0, 1, 6, junk)},
        {"PNG of 1 GiB within the side limit", png(16384, 16384, 6, junk)},
        {"PNG one pixel too wide", png(16385, 1, 0, '\0' + std::string(16385, '\x7f'))},
        // The signature and the header chunk, then a data chunk claiming 2 GiB.
        {"PNG claiming a data chunk of 2 GiB", png(2, 1, 0, "\0ab").substr(0, 33) + be32(0x7FFFFF00) + "IDATxyz"},
        {"TGA claiming 30000 x 30000", tga(30000, 30000)},
        {"TGA claiming 27285 x 25706", tga(27285, 25706)},
        {"PGM", "P5 2 1 255\n\x10\x20"},
    };
    for (const Case& c : cases) {
        int width = -7, height = -7, depth = -7;
        EXPECT_EQ(host.LoadImageData(Write("bomb", c.bytes), &width, &height, &depth), nullptr) << c.what;
        EXPECT_EQ(width, -7) << c.what;
    }
    int width = 0, height = 0, depth = 0;
    unsigned char* widest =
        host.LoadImageData(Write("wide.png", png(16384, 1, 0, '\0' + std::string(16384, '\x7f'))), &width, &height, &depth);
    ASSERT_NE(widest, nullptr);
    EXPECT_EQ(width, 16384);
    EXPECT_EQ(widest[16383], 0x7f);
    std::free(widest);
}

}  // namespace

namespace {

// What the host says on standard error while `load` runs, the executable standing in `dir`.
std::string Said(const fs::path& dir, const std::function<void(TestHost&)>& load) {
    FakePlatform platform;
    platform.exePath = (dir / "zarnoflicker").string();
    TestHost host{platform};
    testing::internal::CaptureStderr();
    load(host);
    return testing::internal::GetCapturedStderr();
}

TEST_F(MediaFiles, EachDataFileThatFailsToLoadIsNamedOnceOnStandardError) {
    int w, h, d, length, channels, format, hertz;
    auto image = [&](TestHost& game, const std::string& name) {
        game.LoadImageData(String::FromUtf8("vorlan://data/" + name), &w, &h, &d);
    };
    auto sound = [&](TestHost& game, const std::string& name) {
        game.LoadAudioData(String::FromUtf8("vorlan://data/" + name), &length, &channels, &format, &hertz);
    };
    const std::string folder = (dir / "data").string();
    auto line = [&](const std::string& name) {
        return "Data file not loaded: " + name + " (data folder: " + folder + ")\n";
    };
    // Without its data folder the host still names only the file, with the folder looked in.
    EXPECT_EQ(Said(dir, [&](TestHost& game) { image(game, "common/a.png"); }), line("common/a.png"));

    fs::create_directories(dir / "data" / "533" / "sfx");
    std::ofstream((dir / "data" / "533" / "bad.png").string()) << "not a picture";
    std::ofstream((dir / "data" / "533" / "sfx" / "bad.wav").string()) << "not a sound";
    // A sound with no frames at all has nothing to play either.
    std::ofstream((dir / "data" / "533" / "sfx" / "empty.wav").string()) << tiny_wav().substr(0, 40) + std::string(4, '\0');
    // Missing and undecodable files alike, each the first time it fails, whatever way it is
    // asked for again (a picture decoded ahead is opened first, then loaded); only data-folder
    // names count.
    EXPECT_EQ(Said(dir,
                   [&](TestHost& game) {
                       game.LoadImageData(String(u"/nowhere/a.png"), &w, &h, &d);
                       image(game, "common/a.png");
                       image(game, "533/bad.png");
                       sound(game, "533/sfx/bad.wav");
                       sound(game, "533/sfx/empty.wav");
                       EXPECT_EQ(game.OpenDataFile(String(u"vorlan://data/533/sfx/none.ogg")), nullptr);
                       image(game, "common/a.png");
                       image(game, "533/bad.png");
                       sound(game, "533/sfx/bad.wav");
                       sound(game, "533/sfx/none.ogg");
                   }),
              line("common/a.png") + line("533/bad.png") + line("533/sfx/bad.wav") + line("533/sfx/empty.wav") +
                  line("533/sfx/none.ogg"));
}

}  // namespace
