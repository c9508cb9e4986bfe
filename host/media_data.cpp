// Loading the data folder's pictures and sounds through the decoders: sounds chosen by the
// name's extension.
#include "decoders/image_file.h"
#include "decoders/sound_files.h"
#include "host/glfw_game.h"

unsigned char* BBGlfwGame::LoadImageData(String path, int* width, int* height, int* depth) {
    FILE* file = OpenDataFile(path);
    if (!file) return nullptr;
    unsigned char* pixels = DecodeImageFile(file, width, height, depth);
    if (!pixels) ReportLoadFailure(path);
    return pixels;
}

unsigned char* BBGlfwGame::LoadAudioData(String path, int* length, int* channels, int* format, int* hertz) {
    FILE* file = OpenDataFile(path);
    if (!file) return nullptr;
    unsigned char* samples = DecodeSoundFile(file, SoundLoaderFor(path), length, channels, format, hertz);
    if (!samples) ReportLoadFailure(path);
    return samples;
}
