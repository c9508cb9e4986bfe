// The audio module's way to the application's host: data-folder names and decoded sound
// files. Tests put their own host in its place.
#pragma once

#include <cstdio>

#include "runtime/runtime.h"

class AudioHost {
public:
    virtual ~AudioHost() = default;
    // The data-folder name for a relative asset name.
    virtual String FixDataPath(String path) = 0;
    // The sound file at a data-folder name decoded by LoadWAV or LoadOGG, or null; its size is
    // counted as external bytes for the collector.
    virtual unsigned char* LoadAudioData(String path, int* length, int* channels, int* format,
                                         int* hertz) = 0;
    // The sound file at a data-folder name opened for reading, for a decode on a worker
    // thread; null when it cannot be opened.
    virtual FILE* OpenSoundFile(String path) = 0;
    // Names a data-folder sound file that cannot be decoded, as the host names every file that
    // fails to load: once for each name. Main thread only.
    virtual void ReportLoadFailure(String path) = 0;
};

AudioHost& AudioHostInUse();
// Puts `host` in place; null puts the application's host back.
void UseAudioHost(AudioHost* host);
