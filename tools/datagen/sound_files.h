// Writing sounds: 16-bit PCM WAV and Ogg Vorbis, with nothing in them that changes from run
// to run.
#pragma once

#include <string>

#include "tools/datagen/synth.h"

namespace datagen {

// Mono 16-bit PCM WAV; samples beyond -1..1 are clipped.
bool write_wav(const std::string& path, const Samples& samples, int rate);

// Stereo Ogg Vorbis at a variable bit rate of the given quality (-0.1 .. 1).
bool write_ogg(const std::string& path, const Samples& left, const Samples& right, int rate, float quality);

}  // namespace datagen
