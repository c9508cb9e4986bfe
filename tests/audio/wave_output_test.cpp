// End to end through OpenAL Soft's wave backend, which writes what is played to a file in real
// time: pitch, rate, volume, pan and looping as they come out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "audio/host_seam.h"

#include "tests/audio/device_fixture.h"
#include "tests/audio/sound_fixtures.h"

using namespace fixtures;

namespace {

constexpr int kOutputHertz = 44100;
// The checks look at no more than this many seconds after the first sound.
constexpr double kHeard = 0.35;
std::string outputPath;

// The output's 16-bit stereo frames, read from the file the wave backend wrote.
struct Output {
    std::vector<int16_t> samples;

    size_t Frames() const { return samples.size() / 2; }
    // The first frame with sound on either side, well above the backend's dither.
    size_t Start() const {
        for (size_t i = 0; i < samples.size(); ++i) {
            if (std::abs(samples[i]) > 64) return i / 2;
        }
        return Frames();
    }
    double Rms(int side, double from, double to) const {
        size_t begin = Start() + static_cast<size_t>(from * kOutputHertz);
        size_t end = std::min(Frames(), Start() + static_cast<size_t>(to * kOutputHertz));
        double sum = 0;
        for (size_t i = begin; i < end; ++i) sum += std::pow(samples[2 * i + side] / 32768.0, 2);
        return end > begin ? std::sqrt(sum / (end - begin)) : 0;
    }
    // The frequency from the rising zero crossings of the left side.
    double Hz(double from, double to) const {
        size_t begin = Start() + static_cast<size_t>(from * kOutputHertz);
        size_t end = std::min(Frames(), Start() + static_cast<size_t>(to * kOutputHertz));
        size_t first = 0, last = 0;
        int crossings = 0;
        for (size_t i = begin + 1; i < end; ++i) {
            if (samples[2 * (i - 1)] < 0 && samples[2 * i] >= 0) {
                if (crossings++ == 0) first = i;
                last = i;
            }
        }
        return crossings > 1 ? (crossings - 1) * double(kOutputHertz) / (last - first) : 0;
    }
};

uint32_t LittleEndian32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The frames of a wave file, taken to the end of the file: the backend fills in the data
// chunk's size only as the device closes.
Output OutputOf(const std::string& bytes) {
    Output out;
    size_t data = bytes.find("data");
    if (data == std::string::npos || bytes.size() < data + 8) return out;
    out.samples.resize((bytes.size() - data - 8) / 2);
    if (!out.samples.empty()) memcpy(out.samples.data(), bytes.data() + data + 8, out.samples.size() * 2);
    return out;
}

// A new device; the backend starts a new file.
gxtkAudio* OpenDevice() {
    // The file of an earlier device must not pass for this one's.
    std::remove(outputPath.c_str());
    return new gxtkAudio();
}

// Closes the device, which finishes the file, and reads it back.
Output CloseAndRead(gxtkAudio* device) {
    // Closing deletes the device's buffers, so nothing of it is flushed into the next one.
    device->Close();
    std::string bytes = ReadFile(outputPath);
    size_t data = bytes.find("data");
    EXPECT_NE(data, std::string::npos);
    if (data == std::string::npos) return Output();
    // Closing the device finishes the file: its sizes are those of what was written.
    EXPECT_EQ(LittleEndian32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(LittleEndian32(bytes, data + 4), bytes.size() - data - 8);
    return OutputOf(bytes);
}

// Opens a new device, lets `play` start sounds on it, and closes it once the file holds the
// first sound and kHeard seconds after it.
Output Render(const std::function<void(gxtkAudio*)>& play) {
    gxtkAudio* device = OpenDevice();
    play(device);
    // The backend mixes on a thread of its own, which a busy machine may hold back for long,
    // and closing stops the sound mid-mix: close only once the file holds what is checked.
    bool heard = WaitFor(
        [] {
            Output out = OutputOf(ReadFile(outputPath));
            return out.Frames() - out.Start() >= static_cast<size_t>(kHeard * kOutputHertz);
        },
        30);
    EXPECT_TRUE(heard) << "the output never held " << kHeard << " s after a first sound";
    return CloseAndRead(device);
}

// A mono 441 Hz sine of amplitude 0.5 at 22050 Hz: 44 whole cycles, so that it loops cleanly.
gxtkSample* Sine441() {
    return MakeSample(Sine({441}, 22050, 2200, 0.5), 1, 22050);
}

Output Looped(const std::function<void(gxtkAudio*)>& adjust) {
    return Render(
        [&](gxtkAudio* device) {
            adjust(device);
            device->PlaySample(Sine441(), 0, 1);
        });
}

TEST(WaveOutput, PitchRateVolumeAndPan) {
    Output plain = Looped([](gxtkAudio*) {});
    Output fast = Looped([](gxtkAudio* device) { device->SetRate(0, 2); });
    Output quiet = Looped([](gxtkAudio* device) { device->SetVolume(0, 0.5f); });
    Output left = Looped([](gxtkAudio* device) { device->SetPan(0, -1); });

    EXPECT_NEAR(plain.Hz(0.05, 0.35), 441, 2);
    EXPECT_NEAR(fast.Hz(0.05, 0.35), 882, 4);

    double db = 20 * std::log10(quiet.Rms(0, 0.05, 0.35) / plain.Rms(0, 0.05, 0.35));
    EXPECT_NEAR(db, -6.02, 0.5);

    EXPECT_GT(left.Rms(0, 0.05, 0.35), 2 * left.Rms(1, 0.05, 0.35));
    EXPECT_NEAR(plain.Rms(0, 0.05, 0.35), plain.Rms(1, 0.05, 0.35), 0.01);
}

TEST(WaveOutput, ALoopKeepsSoundingAndAOneShotGoesSilent) {
    Output once = Render([](gxtkAudio* device) { device->PlaySample(Sine441(), 0, 0); });
    Output loop = Render([](gxtkAudio* device) { device->PlaySample(Sine441(), 0, 1); });
    EXPECT_GT(once.Rms(0, 0.02, 0.08), 0.05);
    EXPECT_LT(once.Rms(0, 0.15, 0.35), 0.001);
    EXPECT_GT(loop.Rms(0, 0.15, 0.35), 0.05);
}

TEST(WaveOutput, ClosingWaitsForAMusicDecodeAndFinishesTheFile) {
    FileHost files;
    UseAudioHost(&files);
    TempFolder folder;
    std::string music = folder.File("music.ogg");
    EncodeOgg(Wav(2, 22050, 16, Bytes(Sine({441, 441}, 22050, 22050, 0.5))), music);
    gxtkAudio* device = OpenDevice();
    EXPECT_EQ(device->PlayMusic(String::FromUtf8(music), 1), 0);
    MusicDecode* decode = device->musicDecode;
    CloseAndRead(device);
    ASSERT_NE(decode, nullptr);
    EXPECT_TRUE(decode->Finished());
    EXPECT_EQ(gxtkAudio::audio->alcDevice, nullptr);
    UseAudioHost(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    outputPath = ProgramFolder().File("out.wav");
    UseOpenAlConfig("[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=44100\n"
                    "[wave]\nfile=" + outputPath + "\n");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
