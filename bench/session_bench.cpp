// A whole session of the game played headless, as the host would run it: the loading screen
// (pictures and sounds decoded from the built data folder), the title, a game started with its
// music, a bomb and its chain, a level won, the pause menu and the game over, back at the title.
// The graphics device draws into a GL seam that does nothing and the audio device plays on
// OpenAL Soft's null backend. Reports the longest update and render (with the collector step
// the host runs after each) and their 99th percentiles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio.h"
#include "audio/host_seam.h"
#include "bench/null_gl.h"
#include "decoders/image_file.h"
#include "game/game.h"
#include "game/world.h"
#include "graphics/graphics.h"
#include "graphics/host_seam.h"
#include "host/host.h"
#include "tests/support/null_audio.h"
#include "tests/support/recorder.h"

namespace {

const std::string kData = GAME_DATA_DIR "/";

FILE* OpenData(const String& name) { return std::fopen((kData + name.ToUtf8()).c_str(), "rb"); }

// The built data folder, for both devices, with a window of 800 x 600.
class DataFolder final : public GraphicsHost, public AudioHost {
public:
    int GraphicsSeq() override { return 1; }
    bool WindowSize(int* width, int* height) override {
        *width = 800;
        *height = 600;
        return true;
    }
    int DeviceWidth() override { return 800; }
    int DeviceHeight() override { return 600; }
    String FixDataPath(String path) override { return path; }
    unsigned char* LoadImageData(String path, int* width, int* height, int* depth) override {
        FILE* file = OpenData(path);
        return file ? ::DecodeImageFile(file, width, height, depth) : nullptr;
    }
    FILE* OpenImageFile(String path) override { return OpenData(path); }
    unsigned char* DecodeImageFile(FILE* file, int* width, int* height, int* depth) override {
        return ::DecodeImageFile(file, width, height, depth);
    }
    unsigned char* LoadAudioData(String path, int* length, int* channels, int* format,
                                 int* hertz) override {
        FILE* file = OpenData(path);
        return file ? DecodeSoundFile(file, SoundLoaderFor(path), length, channels, format, hertz)
                    : nullptr;
    }
    FILE* OpenSoundFile(String path) override { return OpenData(path); }
    void ReportLoadFailure(String) override {}
};

using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(p * v.size()))];
}

class Session {
public:
    std::vector<double> updates, renders;

    Session() {
        UseGraphicsHost(&data);
        UseAudioHost(&data);
        tova_host = &keys;
        bb_app__game = new BBGame();
        graphics = new gxtkGraphics();
        bb_graphics_SetGraphicsDevice(graphics);
        bb_graphics_SetFont(nullptr, 32);
        gc_assign(bb_audio_device, new gxtkAudio());
        game = new c_MyGame();
        gc_assign(bb_app__app, game);
        game->p_OnCreate();
    }
    ~Session() {
        bb_audio_device->Close();
        UseAudioHost(nullptr);
        UseGraphicsHost(nullptr);
    }

    // One pass of the main loop with one update: the update, then the render. While loading,
    // passes come at 60 a second, so that the decoding ahead goes at the pace it would.
    void Frame() {
        Clock::time_point start = Clock::now();
        bool loading = bb_tova_TOVA_Loader > 0;
        bb_audio_device->UpdateMusic();
        game->p_OnUpdate();
        gc_collect();
        Clock::time_point updated = Clock::now();
        graphics->BeginRender();
        bb_graphics_BeginRender();
        game->p_OnRender();
        bb_graphics_EndRender();
        graphics->EndRender();
        gc_collect();
        updates.push_back(Millis(updated - start));
        renders.push_back(Millis(Clock::now() - updated));
        keys.millis += 16;
        if (loading) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Holds a key for some updates, then leaves it for some more.
    void Press(int code, int held = 2, int after = 30) {
        keys.down.insert(code);
        Frames(held);
        keys.down.erase(code);
        Frames(after);
    }

    void Play() {
        while (bb_tova_TOVA_Loader > 0) Frame();
        Frames(90);                  // the title slides in
        Press(kKeyEnter);            // "Start Game"
        Press(kKeyEnter, 2, 120);    // "Normal": the game starts and its music is decoded
        Press(kKeySpace, 75, 240);   // a bomb charges, drops and sets off a chain
        // Every target caught at once: the level is won and the next one built.
        for (int s = 0; s < game->m_targetCount; ++s) {
            if (game_obj(s, kObjState) != kStateCrawler) continue;
            game_obj(s, kObjState) = kStateBlast;
            game_obj(s, kObjSpeed) = 0;
            game_obj(s, kObjChain) = 0;
        }
        Frames(400);
        Press(kKeyEscape);           // pause
        Press(kKeyArrowUp);          // "end game"
        Press(kKeyEnter, 2, 600);    // the game-over banner, then the title again
    }

private:
    NullGL gl;
    DataFolder data;
    Recorder keys;
    gxtkGraphics* graphics = nullptr;
    c_MyGame* game = nullptr;
};

void BM_Session(benchmark::State& state) {
    UseNullAudio();
    Session* session = nullptr;
    for (auto _ : state) {
        session = new Session();
        session->Play();
    }
    state.counters["updates"] = static_cast<double>(session->updates.size());
    state.counters["update_max_ms"] = Percentile(session->updates, 1);
    state.counters["update_p99_ms"] = Percentile(session->updates, 0.99);
    state.counters["render_max_ms"] = Percentile(session->renders, 1);
    state.counters["render_p99_ms"] = Percentile(session->renders, 0.99);
    delete session;
}
BENCHMARK(BM_Session)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
