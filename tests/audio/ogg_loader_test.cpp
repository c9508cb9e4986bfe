// The Ogg Vorbis loader over files that oggenc makes from generated sines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "audio/sound_files.h"
#include "tests/audio/sound_fixtures.h"

using namespace fixtures;

namespace {

struct Ogg {
    std::string path;
    int frames, channels, hertz;
};

// Built once: a mono and a stereo file, both well past 4096 frames, with upper-case names.
class OggLoader : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = TempDir();
        mono = {dir + "/MONO.OGG", 10000, 1, 22050};
        stereo = {dir + "/STEREO.OGG", 20000, 2, 44100};
        EncodeOgg(Wav(1, 22050, 16, Bytes(Sine({441}, 22050, 10000, 0.5))), mono.path);
        // Left holds a sine, right is silent, so swapped or mixed channels show.
        EncodeOgg(Wav(2, 44100, 16, Bytes(Sine({441, 0}, 44100, 20000, 0.5))), stereo.path);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
    static std::string dir;
    static Ogg mono, stereo;
};
std::string OggLoader::dir;
Ogg OggLoader::mono;
Ogg OggLoader::stereo;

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

TEST_F(OggLoader, EveryPrefixGivesNullOrAConsistentSample) {
    std::string path = dir + "/short.ogg";
    EncodeOgg(Wav(2, 8000, 16, Bytes(Sine({300, 500}, 8000, 600, 0.5))), path);
    std::string bytes = ReadFile(path);
    int previous = 0;
    for (size_t n = 0; n <= bytes.size(); ++n) {
        SCOPED_TRACE(n);
        Decoded d;
        Decode(bytes.substr(0, n), d);
        if (!d.samples) continue;
        EXPECT_EQ(d.channels, 2);
        EXPECT_EQ(d.format, 2);
        EXPECT_GE(d.length, 0);
        EXPECT_LE(d.length, 600);
        previous = d.length;
    }
    EXPECT_EQ(previous, 600);
}

}  // namespace
