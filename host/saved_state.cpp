// BBGame's saved-state file: written whole through a temporary file, read back whole, and kept
// beside under its own name when the framework could not take it whole. What the player cannot
// see (a save not written, a copy kept) gets one line on standard error.
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/game.h"
#include "host/replace_file.h"

const char* const kStateFileName = "./.vorlanstate";
const char* const kUnreadableStateFileName = "./.vorlanstate.unreadable";

namespace {

// A file of the current directory ("./" + name) with the folder's full path, so that the line
// on standard error tells where it is.
std::string shown_path(const char* file) {
    char folder[PATH_MAX];
    if (!::getcwd(folder, sizeof folder)) return file;
    std::string path = folder;
    if (path.back() != '/') path += '/';
    return path + (file + 2);
}

void report(const std::string& line) { std::fputs((line + "\n").c_str(), stderr); }

}  // namespace

void PrepareSavedState() {
    std::signal(SIGXFSZ, SIG_IGN);
    // A minute: another copy of the game saving in this folder right now is never hit.
    RemoveLeftoverTemporaryFiles(kStateFileName, 60);
    RemoveLeftoverTemporaryFiles(kUnreadableStateFileName, 60);
}

int BBGame::SaveState(String state) {
    ReplaceResult result = ReplaceFileContents(kStateFileName, state.ToUtf8());
    if (result.error == 0) {
        saveFailing = false;
        return 0;
    }
    // Once for a run of failed saves: a game that cannot save saves again and again.
    if (!saveFailing)
        report("Saved state not written to " + shown_path(kStateFileName) + ": " + std::strerror(result.error));
    saveFailing = true;
    return result.created ? -2 : -1;
}

String BBGame::LoadState() { return LoadString(String(kStateFileName)); }

void BBGame::KeepUnreadableState() {
    ReplaceResult copy = CopyFileContents(kStateFileName, kUnreadableStateFileName);
    const std::string where = shown_path(kUnreadableStateFileName);
    report(copy.error == 0
               ? "Saved state not read whole; a copy of it is kept as " + where
               : "Saved state not read whole; no copy could be kept as " + where + ": " + std::strerror(copy.error));
}
