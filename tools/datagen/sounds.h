// The game's sound effects (16-bit PCM WAV) and its music loop (Ogg Vorbis).
#pragma once

#include <filesystem>

namespace datagen {

// Writes every sound under the data folder; false when a file cannot be written.
bool write_sounds(const std::filesystem::path& data_dir);

}  // namespace datagen
