// The audio module's link to the application's host.
#include "audio/host_seam.h"
#include "host/host.h"

namespace {

// Sends the audio module's host needs to the running game, giving null or doing nothing while
// BBGame::_game is null; data-folder names go through bb_data_FixDataPath.
class ApplicationHost final : public AudioHost {
public:
    String FixDataPath(String path) override { return bb_data_FixDataPath(path); }
    unsigned char* LoadAudioData(String path, int* length, int* channels, int* format,
                                 int* hertz) override {
        BBGame* game = BBGame::_game;
        return game ? game->LoadAudioData(path, length, channels, format, hertz) : nullptr;
    }
    FILE* OpenSoundFile(String path) override {
        BBGame* game = BBGame::_game;
        return game ? game->OpenDataFile(path) : nullptr;
    }
    void ReportLoadFailure(String path) override {
        if (BBGame* game = BBGame::_game) game->ReportLoadFailure(path);
    }
};

ApplicationHost application_host;
AudioHost* in_use = &application_host;

}  // namespace

AudioHost& AudioHostInUse() { return *in_use; }

// in_use starts at the static application host, and AudioHostInUse dereferences it, so it is never
// left null.
void UseAudioHost(AudioHost* host) { in_use = host ? host : &application_host; }
