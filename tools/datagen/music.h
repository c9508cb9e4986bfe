// The play music: a seamless loop of chords, bass, arpeggio, melody and drums.
#pragma once

#include <string>

namespace datagen {

// Synthesises the loop and writes it as Ogg Vorbis; false when the file cannot be written.
bool write_music(const std::string& path);

}  // namespace datagen
