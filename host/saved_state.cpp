// BBGame's saved-state file: read whole once at start, written whole through a temporary file,
// and never replaced while it holds something the game could not take: a state not read whole is
// first copied beside it under its own name, and one that could not be read at all waits until
// it can be. What the player cannot see (a state not read, a save not written, a copy kept) gets
// one line on standard error.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/game.h"
#include "host/replace_file.h"
#include "runtime/whole_file.h"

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

int BBGame::ReadStateFile() {
    foundState.reset();
    FILE* file = std::fopen(kStateFileName, "rb");
    if (!file) return errno == ENOENT ? 0 : errno;
    WholeFile whole = ReadWholeFile(file);
    struct stat info {};
    const unsigned mode = ::fstat(::fileno(file), &info) == 0 ? info.st_mode & 07777 : 0600;
    std::fclose(file);
    if (whole.error == 0) foundState = FoundState{std::move(whole.bytes), mode};
    return whole.error;
}

int BBGame::KeepStateCopy() {
    ReplaceResult copy = ReplaceFileContents(kUnreadableStateFileName, foundState->bytes, foundState->mode);
    if (copy.error != 0) return copy.error;
    report("Saved state not read whole; a copy of it is kept as " + shown_path(kUnreadableStateFileName));
    copyOwed = false;
    foundState.reset();
    return 0;
}

std::string BBGame::KeepOldState() {
    if (stateReadError != 0) {
        stateReadError = ReadStateFile();
        if (stateReadError != 0)
            return std::string("the old one could not be read to keep a copy of it: ") + std::strerror(stateReadError);
        // Readable now, but never loaded: kept before it is saved over, unless gone or empty.
        copyOwed = foundState && !foundState->bytes.empty();
    }
    if (!copyOwed) return "";
    int error = KeepStateCopy();
    if (error == 0) return "";
    return "no copy of the old one could be kept as " + shown_path(kUnreadableStateFileName) + ": " +
           std::strerror(error);
}

int BBGame::SaveState(String state) {
    std::string failure = KeepOldState();
    ReplaceResult result;
    if (failure.empty()) {
        result = ReplaceFileContents(kStateFileName, state.ToUtf8());
        if (result.error == 0) {
            saveFailing = false;
            foundState.reset();  // what it held is saved over now
            return 0;
        }
        failure = std::strerror(result.error);
    }
    // Once for a run of failed saves: a game that cannot save saves again and again.
    if (!saveFailing) report("Saved state not written to " + shown_path(kStateFileName) + ": " + failure);
    saveFailing = true;
    return result.created ? -2 : -1;
}

String BBGame::LoadState() {
    copyOwed = false;
    stateReadError = ReadStateFile();
    if (stateReadError != 0) {
        report("Saved state not read: " + shown_path(kStateFileName) + ": " + std::strerror(stateReadError));
        return String();
    }
    return foundState ? String::FromFileBytes(foundState->bytes) : String();
}

void BBGame::KeepUnreadableState() {
    if (!foundState) return;  // no file was read, so none can be lost
    copyOwed = true;
    if (int error = KeepStateCopy())
        report("Saved state not read whole; no copy could be kept as " + shown_path(kUnreadableStateFileName) +
               ": " + std::strerror(error));
}
