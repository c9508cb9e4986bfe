#include "tests/audio/device_fixture.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "tests/audio/sound_fixtures.h"

namespace fixtures {

const TempFolder& ProgramFolder() {
    // Made before the device's closing is registered, so removed after it: the wave backend
    // finishes its file first.
    static const TempFolder folder;
    return folder;
}

void UseOpenAlConfig(const std::string& lines) {
    WriteFile(ProgramFolder().File("alsoft.conf"), lines);
    setenv("ALSOFT_CONF", ProgramFolder().File("alsoft.conf").c_str(), 1);
}

gxtkAudio* Device() {
    if (!bb_audio_device) {
        gc_assign(bb_audio_device, new gxtkAudio());
        // As the game does, so that OpenAL has nothing left to complain of at exit.
        std::atexit([] { bb_audio_device->Close(); });
    }
    for (int channel = 0; channel < gxtkAudio::kChannelCount; ++channel) {
        bb_audio_device->StopChannel(channel);
    }
    // Buffers left by an earlier test in this process are no concern of the next.
    gxtkAudio::discarded.clear();
    return bb_audio_device;
}

gxtkSample* MakeSample(const std::vector<int16_t>& pcm, int channels, int hertz) {
    size_t bytes = pcm.size() * sizeof(int16_t);
    auto* block = static_cast<unsigned char*>(malloc(bytes));
    memcpy(block, pcm.data(), bytes);
    auto* sample = new gxtkSample();
    sample->Upload(block, static_cast<int>(pcm.size()) / channels, channels, 2, hertz);
    return sample;
}

gxtkSample* Tone(int milliseconds, double hz) {
    return MakeSample(Sine({hz}, 22050, 22050 * milliseconds / 1000, 0.5), 1, 22050);
}

ALint SourceInt(ALuint source, ALenum param) {
    ALint value = -1;
    alGetSourcei(source, param, &value);
    return value;
}

bool WaitFor(const std::function<bool()>& done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

unsigned char* FileHost::LoadAudioData(String path, int* length, int* channels, int* format,
                                       int* hertz) {
    std::string name = path.ToUtf8();
    FILE* file = fopen(name.c_str(), "rb");
    if (!file) return nullptr;
    auto load = name.ends_with(".OGG") ? LoadOGG : LoadWAV;
    unsigned char* pcm = load(file, length, channels, format, hertz);
    fclose(file);
    return pcm;
}

FILE* FileHost::OpenSoundFile(String path) {
    return fopen(path.ToUtf8().c_str(), "rb");
}

void FinishMusicDecodes() {
    for (MusicDecode* decode : bb_audio_device->musicDecodes) decode->Wait();
    bb_audio_device->UpdateMusic();
}

}  // namespace fixtures
