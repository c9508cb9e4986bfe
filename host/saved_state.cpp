// BBGame's saved-state file: read whole once at start, written whole through a temporary file
// where its symbolic links lead (so they stay), and never replaced while it holds something the
// game could not take: a state not read whole is first copied beside it under a name of its own,
// and one that could not be read at all waits until it can be. What the player cannot see (a
// state not read, a save not written, a copy kept) gets one line on standard error.
#include <fcntl.h>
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
const int kUnreadableStateNames = 1000;

namespace {

// A file of the current directory ("./" + name) with the folder's full path, so that the line
// on standard error tells where it is.
std::string shown_path(const std::string& file) {
    char folder[PATH_MAX];
    if (!::getcwd(folder, sizeof folder)) return file;
    std::string path = folder;
    if (path.back() != '/') path += '/';
    return path + file.substr(2);
}

void report(const std::string& line) { std::fputs((line + "\n").c_str(), stderr); }

// A file read whole, or why not: failure is "" when bytes hold all of it, and when there is no
// file at all (absent).
struct FileRead {
    bool absent = false;
    std::string failure;
    std::string bytes;
    unsigned mode = 0;  // st_mode: what a copy takes its permission bits from
    dev_t device = 0;   // which file was read
    ino_t inode = 0;
};

// Reads path whole, or its first limit bytes and a few more; through symbolic links, or with
// follow false taking a link for something that is no regular file. Only a regular file (or a
// folder, whose read fails at once) is opened, and its type is known first: opening a device
// may act on it (a tape rewinds when closed), and a FIFO with no writer would hold a plain open,
// and its read, for ever. The open does not wait either, should a FIFO take the file's place.
FileRead read_file(const std::string& path, bool follow, size_t limit = SIZE_MAX) {
    FileRead read;
    struct stat info {};
    if ((follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) {
        read.absent = errno == ENOENT;
        if (!read.absent) read.failure = std::strerror(errno);
        return read;
    }
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        read.failure = "not a regular file";
        return read;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        read.absent = errno == ENOENT;
        if (!read.absent) read.failure = std::strerror(errno);
        return read;
    }
    FILE* file = nullptr;
    if (::fstat(fd, &info) != 0) {
        read.failure = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        read.failure = "not a regular file";  // put in its place since it was looked at
    } else if (!(file = ::fdopen(fd, "rb"))) {
        read.failure = std::strerror(errno);
    }
    if (!file) {
        ::close(fd);
        return read;
    }
    WholeFile whole = ReadWholeFile(file, limit);
    std::fclose(file);
    if (whole.error != 0) {
        read.failure = std::strerror(whole.error);
    } else {
        read.bytes = std::move(whole.bytes);
        read.mode = info.st_mode;
        read.device = info.st_dev;
        read.inode = info.st_ino;
    }
    return read;
}

// Whether path is there as something other than a regular file or a folder: a FIFO, socket or
// device put in the state's place while the game runs, which a save would replace.
bool special_file(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

// Whether the file that the state's links lead to gets saves of its own there, and so
// temporary files beside it: a regular file, or nothing yet, under a name of its own. A folder
// (or a name such as "Sync/" or "..") holds no save, and what lies in or beside it is the
// player's.
bool saved_where_it_leads(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name.empty() || name == "." || name == "..") return false;
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? S_ISREG(info.st_mode) : errno == ENOENT;
}

// The copy beside the state that holds bytes already, or "". Only a regular file counts: a link
// at a copy's name, wherever it leads, only takes that name. The file that the state's links
// lead to is the state, whatever its name (a player may link the state to an old copy), and the
// next save replaces it: it never counts as a copy.
std::string copy_holding(const std::string& bytes) {
    struct stat state {};
    const bool found = ::stat(kStateFileName, &state) == 0;
    for (int n = 1; n <= kUnreadableStateNames; ++n) {
        std::string name = NumberedName(kUnreadableStateFileName, n);
        FileRead copy = read_file(name, false, bytes.size());
        if (!copy.failure.empty() || copy.absent || copy.bytes != bytes) continue;
        if (found && copy.device == state.st_dev && copy.inode == state.st_ino) continue;
        return name;
    }
    return "";
}

}  // namespace

void PrepareSavedState() {
    std::signal(SIGXFSZ, SIG_IGN);
    // A minute: another copy of the game saving in this folder right now is never hit. The
    // state's own file is never taken for a temporary file, whatever its name.
    RemoveLeftoverTemporaryFiles(kStateFileName, 1, 60, kStateFileName);
    if (LinkEnd state = FollowLinks(kStateFileName); state.error == 0 && state.path != kStateFileName &&
                                                      saved_where_it_leads(state.path))
        RemoveLeftoverTemporaryFiles(state.path, 1, 60, kStateFileName);
    RemoveLeftoverTemporaryFiles(kUnreadableStateFileName, kUnreadableStateNames, 60, kStateFileName);
}

std::string BBGame::ReadStateFile() {
    foundState.reset();
    FileRead read = read_file(kStateFileName, true);
    if (read.failure.empty() && !read.absent) foundState = FoundState{std::move(read.bytes), read.mode};
    return read.failure;
}

std::string BBGame::KeepStateCopy() {
    std::string name = copy_holding(foundState->bytes);
    if (name.empty()) {
        AddResult copy = AddNumberedFile(kUnreadableStateFileName, kUnreadableStateNames, foundState->bytes,
                                         foundState->mode);
        if (copy.error == EEXIST)
            return "beside it: all names from " + shown_path(kUnreadableStateFileName) + " to " +
                   NumberedName(kUnreadableStateFileName, kUnreadableStateNames).substr(2) + " are taken";
        if (copy.error != 0) return "as " + shown_path(copy.name) + ": " + std::strerror(copy.error);
        name = copy.name;
    }
    report("Saved state " + copyOwed + "; a copy of it is kept as " + shown_path(name));
    copyOwed.clear();
    foundState.reset();
    return "";
}

std::string BBGame::KeepOldState() {
    if (!stateUnreadable.empty()) {
        stateUnreadable = ReadStateFile();
        if (!stateUnreadable.empty()) return "the old one could not be read to keep a copy of it: " + stateUnreadable;
        // Readable now, but never loaded: kept before it is saved over, unless gone or empty.
        if (foundState && !foundState->bytes.empty()) copyOwed = "could not be read at start";
    }
    if (copyOwed.empty()) return "";
    std::string failure = KeepStateCopy();
    return failure.empty() ? "" : "no copy of the old one could be kept " + failure;
}

int BBGame::SaveState(String state) {
    std::string failure = KeepOldState();
    // A linked state is saved where its links lead, and the links stay.
    LinkEnd file = FollowLinks(kStateFileName);
    if (failure.empty() && file.error != 0) failure = std::strerror(file.error);
    if (failure.empty() && special_file(file.path)) failure = "not a regular file";
    ReplaceResult result;
    if (failure.empty()) {
        result = ReplaceFileContents(file.path, state.ToUtf8());
        if (result.error == 0) {
            saveFailureSaid.clear();
            foundState.reset();  // what it held is saved over now
            return 0;
        }
        failure = std::strerror(result.error);
    }
    // A game that cannot save saves again and again: said once for each reason in a row.
    if (failure != saveFailureSaid) report("Saved state not written to " + shown_path(kStateFileName) + ": " + failure);
    saveFailureSaid = failure;
    return result.created ? -2 : -1;
}

String BBGame::LoadState() {
    copyOwed.clear();
    stateUnreadable = ReadStateFile();
    if (!stateUnreadable.empty()) {
        report("Saved state not read: " + shown_path(kStateFileName) + ": " + stateUnreadable);
        return String();
    }
    return foundState ? String::FromFileBytes(foundState->bytes) : String();
}

void BBGame::KeepUnreadableState() {
    if (!foundState) return;  // no file was read, so none can be lost
    copyOwed = "not read whole";
    std::string failure = KeepStateCopy();
    if (!failure.empty()) report("Saved state not read whole; no copy could be kept " + failure);
}
