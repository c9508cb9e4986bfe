// BBGame's file access: opening mapped paths and whole-file reads.
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "host/game.h"
#include "host/utf8_path.h"
#include "runtime/whole_file.h"

// The base mapping hands the path back unchanged. BBGlfwGame overrides it, and OpenFile,
// DataFolder and both loads reach the mapping through this virtual call.
String BBGame::PathToFilePath(String path) { return path; }

FILE* BBGame::OpenFile(String path, String mode) {
    String file = PathToFilePath(path);
    // A path that maps to an empty string opens nothing and returns null before fopen is reached.
    if (file.Length() == 0) return nullptr;
    return std::fopen(PathToUtf8(file).c_str(), mode.ToBytes().c_str());
}

FILE* BBGame::OpenDataFile(String path) {
    FILE* file = OpenFile(path, String(u"rb"));
    // Only this opener reports a failure. LoadData and LoadString return null or an empty String
    // without a message.
    if (!file) ReportLoadFailure(path);
    return file;
}

// Files only: a missing data folder is the game's start-up check's to say, before any load.
void BBGame::ReportLoadFailure(String path) {
    const String data(u"vorlan://data/");
    if (!path.StartsWith(data)) return;
    std::string name = PathToUtf8(path.Slice(data.Length()));
    // The set's insert returns false for a name already present, so each name is printed at most
    // once for the life of this game object.
    if (!loadFailuresNamed.insert(name).second) return;
    std::string line = "Data file not loaded: " + name + " (data folder: " + DataFolder() + ")\n";
    std::fputs(line.c_str(), stderr);
}

std::string BBGame::DataFolder() {
    // Trailing slashes are trimmed, but a folder of just "/" keeps its single slash because the
    // loop stops at size 1.
    std::string folder = PathToUtf8(PathToFilePath(String(u"vorlan://data/")));
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

bool BBGame::DataFolderFound() {
    struct stat info;
    // The check returns false when stat fails and when the path exists but is not a directory.
    return stat(DataFolder().c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

unsigned char* BBGame::LoadData(String path, int* length) {
    FILE* file = OpenFile(path, String(u"rb"));
    if (!file) return nullptr;
    // The file is closed before the result is checked, so every path out of this method has closed
    // it.
    WholeFile data = ReadWholeFile(file, INT_MAX);
    std::fclose(file);
    const std::string& bytes = data.bytes;
    // The length must fit the int out-parameter. A read error or an oversize result gives null,
    // and *length is left unwritten.
    if (data.error != 0 || bytes.size() > INT_MAX) return nullptr;
    // malloc(0) may give null: keep a real block for an empty file.
    unsigned char* block = static_cast<unsigned char*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
    if (!block) return nullptr;
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    *length = static_cast<int>(bytes.size());
    // The reported count comes from *length, so an empty file reports 0 even though one byte was
    // allocated.
    gc_ext_malloced(*length);
    return block;
}

String BBGame::LoadString(String path) {
    FILE* file = OpenFile(path, String(u"rb"));
    if (!file) return String();
    // The file is closed whatever String::Load returned.
    String text = String::Load(file);
    std::fclose(file);
    return text;
}
