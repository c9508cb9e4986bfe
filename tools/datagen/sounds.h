// The game's sound effects (16-bit PCM WAV) and its music loop (Ogg Vorbis).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace datagen {

// Writes every sound under the data folder and adds its path there to `written`; false when a
// file cannot be written.
bool write_sounds(const std::filesystem::path& data_dir, std::vector<std::string>& written);

}  // namespace datagen
