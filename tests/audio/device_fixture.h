// Running the audio device against OpenAL Soft's real backends: a config file per test
// program, the one device, samples made from generated PCM, and waits for the mixer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/host_seam.h"
#include "tests/support/temp_folder.h"

namespace fixtures {

// A private folder for the whole program, removed at its exit.
const TempFolder& ProgramFolder();
// Writes an OpenAL Soft config with these lines into the program's folder and points
// ALSOFT_CONF at it, for a backend other than the plain null one (tests/support/null_audio.h);
// must run before the process's first OpenAL call.
void UseOpenAlConfig(const std::string& lines);

// The process's device, made on first use and held in bb_audio_device; every channel stopped
// and the discarded list empty.
gxtkAudio* Device();
// A sample holding these interleaved 16-bit frames.
gxtkSample* MakeSample(const std::vector<int16_t>& pcm, int channels, int hertz);
// A mono 16-bit sine of this many milliseconds at 22050 Hz.
gxtkSample* Tone(int milliseconds, double hz = 441);

ALint SourceInt(ALuint source, ALenum param);
// Polls until `done` holds, for at most `seconds`; false on a timeout.
bool WaitFor(const std::function<bool()>& done, double seconds = 3);
// Sound files opened as plain paths and decoded by their last letters (the host's choice of
// loader is the host's own concern); the names it is asked to report are kept in order.
class FileHost final : public AudioHost {
public:
    std::vector<std::string> reported;

    String FixDataPath(String path) override { return path; }
    unsigned char* LoadAudioData(String path, int* length, int* channels, int* format,
                                 int* hertz) override;
    FILE* OpenSoundFile(String path) override;
    void ReportLoadFailure(String path) override { reported.push_back(path.ToUtf8()); }
};

// Waits for every music decode of the device to finish, then lets the device take them as an
// update would.
void FinishMusicDecodes();

}  // namespace fixtures
