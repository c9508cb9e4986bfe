// Starting the game's tune as the game does: the music worker decodes the 64-second tune
// (2,822,400 stereo frames at 44100 Hz, 11 MB of samples) into memory, and the update that
// takes it puts it into OpenAL on the main thread. Measures that update alone, on OpenAL Soft's
// null backend, against the frame budget (no gap between frames above 34 ms): the longest in
// wall time, which a busy machine stretches, and in the main thread's CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "audio/audio.h"
#include "audio/host_seam.h"
#include "tests/support/null_audio.h"

namespace {

const std::string kData = GAME_DATA_DIR "/";

double ThreadCpuMillis() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The built data folder; music only.
class DataFolder final : public AudioHost {
public:
    String FixDataPath(String path) override { return path; }
    unsigned char* LoadAudioData(String, int*, int*, int*, int*) override { return nullptr; }
    FILE* OpenSoundFile(String path) override {
        return std::fopen((kData + path.ToUtf8()).c_str(), "rb");
    }
    void ReportLoadFailure(String) override {}
};

void BM_UpdateThatUploadsTheTune(benchmark::State& state) {
    UseNullAudio();
    DataFolder data;
    UseAudioHost(&data);
    gc_assign(bb_audio_device, new gxtkAudio());
    gxtkAudio* device = bb_audio_device;
    double longest = 0, longestCpu = 0;
    for (auto _ : state) {
        if (device->PlayMusic(String(u"533/sfx/Cake.ogg"), 1) != 0) {
            state.SkipWithError("the tune cannot be opened");
            break;
        }
        for (MusicDecode* decode : device->musicDecodes) decode->Wait();
        double cpu = ThreadCpuMillis();
        auto start = std::chrono::steady_clock::now();
        device->UpdateMusic();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        longest = std::max(longest, took.count() * 1000);
        longestCpu = std::max(longestCpu, ThreadCpuMillis() - cpu);
    }
    ALint size = 0;
    alGetBufferi(device->channels[gxtkAudio::kMusicChannel].sample->buffer, AL_SIZE, &size);
    state.counters["tune_bytes"] = size;
    state.counters["longest_ms"] = longest;
    state.counters["longest_cpu_ms"] = longestCpu;
    device->Close();
    UseAudioHost(nullptr);
}
BENCHMARK(BM_UpdateThatUploadsTheTune)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
