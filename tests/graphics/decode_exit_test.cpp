// Quitting while pictures are still being decoded ahead: the program's end through the real exit
// path waits for the running decodes before the statics they decode through are destroyed, and
// never starts those still waiting their turn.
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/app.h"
#include "graphics/graphics.h"
#include "graphics/surface_decode.h"
#include "tests/support/fake_platform.h"
#include "tests/support/null_audio.h"
#include "tests/support/test_application.h"

namespace {

// Two decodes run at once, so the third waits its turn.
constexpr int kPictures = 3;
constexpr int kRunning = 2;

// Each picture is a pipe, opened by name (/proc/self/fd/N) and decoded by the application's own
// host: a worker decoding one waits for more bytes until the pipe's writing end is closed. A
// worker still running when the host's statics are destroyed is a race ThreadSanitizer reports
// (and its status is then not 0).
int pipes[kPictures][2];
SurfaceDecode* decodes[kPictures];

void CloseWritingEnds() {
    for (auto& ends : pipes) close(ends[1]);
}

// Runs after the program's own steps before exit, before the statics are destroyed. Relaxed
// reads: the check must not order the workers before the rest of the exit, which would hide a
// race from ThreadSanitizer.
void CheckDecodesAfterExitSteps() {
    auto state = [](int i) { return decodes[i]->m_state.load(std::memory_order_relaxed); };
    for (int i = 0; i < kRunning; ++i) {
        if (state(i) != BBThread::kFinished) {
            std::fputs("a decode was still running after the steps before exit\n", stderr);
            std::_Exit(3);
        }
    }
    if (state(kRunning) != BBThread::kNew) {
        std::fputs("a decode waiting its turn was started at exit\n", stderr);
        std::_Exit(4);
    }
}

int UnreadBytes(int fd) {
    int bytes = 0;
    ioctl(fd, FIONREAD, &bytes);
    return bytes;
}

void QuitWhileDecoding() {
    std::atexit(CheckDecodesAfterExitSteps);
    FakePlatform platform;
    TestHost host(platform);
    restart_modules();
    (new c_App())->m_new();
    UseNullAudio();  // no sound card here; read when the game starts
    host.StartGame();

    for (int i = 0; i < kPictures; ++i) {
        ASSERT_EQ(pipe(pipes[i]), 0);
        std::string path = "/proc/self/fd/" + std::to_string(pipes[i][0]);
        bb_graphics_device->DecodeSurfaceAhead(String::FromUtf8(path));
    }
    ASSERT_EQ(bb_graphics_device->decodesAhead.size(), static_cast<size_t>(kPictures));
    for (int i = 0; i < kPictures; ++i) decodes[i] = bb_graphics_device->decodesAhead[i];
    ASSERT_EQ(decodes[kRunning]->m_state, BBThread::kNew);
    // Once a running decode has read its pipe dry it is inside the host's decoding, waiting.
    const char signature[] = "\x89PNG\r\n\x1a\n";
    for (int i = 0; i < kRunning; ++i) ASSERT_EQ(write(pipes[i][1], signature, 8), 8);
    for (int i = 0; i < kRunning; ++i) {
        while (UnreadBytes(pipes[i][0]) > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Registered last, so run first: the decodes end only once the program has begun to exit.
    std::atexit(CloseWritingEnds);
    bb_app_EndApp();
}

TEST(DecodeAheadExitTest, QuittingWaitsForTheRunningDecodesAndStartsNoOther) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(QuitWhileDecoding(), testing::ExitedWithCode(0), "");
}

}  // namespace
