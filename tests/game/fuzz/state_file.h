// The saved-state file as the state fuzz targets hand it to the game, and the check that what the
// game saves is a state it takes back whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Gives the tables that the saved state fills their values from module initialisation, so that
// every input loads over the same tables, as the game's one load does.
void ClearSavedTables();
// Loads these bytes as the game loads its saved-state file at creation.
void LoadStateFile(const uint8_t* data, size_t size);
// Saves the tables and gives the text saved.
std::string SaveState();
// Traps unless the text loads whole (the host is never asked to keep it as damaged) and then
// saves unchanged.
void CheckReloads(const std::string& saved);
