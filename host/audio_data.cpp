// Decoding sound files for the audio device, chosen by the name's extension.
#include "audio/sound_files.h"
#include "host/glfw_game.h"

unsigned char* BBGlfwGame::LoadAudioData(String path, int* length, int* channels, int* format, int* hertz) {
    FILE* file = OpenDataFile(path);
    if (!file) return nullptr;
    unsigned char* samples = DecodeSoundFile(file, SoundLoaderFor(path), length, channels, format, hertz);
    if (!samples) ReportLoadFailure(path);
    return samples;
}
