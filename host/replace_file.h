// Writing a file's whole content without ever leaving it half written: replacing a file, or
// adding one under the first free name of a numbered series without ever replacing one; and
// removing the temporary files of writes that were cut short.
#pragma once

#include <functional>
#include <optional>
#include <string>

// How a replacement ended: error is 0 when the file holds the new content, else the errno of the
// step that failed; created tells whether the temporary file was made, so a failure with it false
// came before anything was written.
struct ReplaceResult {
    int error = 0;
    bool created = false;
};

// Writes bytes to a new file beside path (path + ".tmp-" + six letters or digits), flushes it to
// disk and renames it over path. The new file gets the permission bits (& 0777) of mode, or
// without one those of the file it replaces (0600 for a new file), always with owner read and
// write added: what is written can be read back and written again, and it is never setuid,
// setgid or sticky. On any failure the temporary file is removed and path is untouched.
ReplaceResult ReplaceFileContents(const std::string& path, const std::string& bytes,
                                  std::optional<unsigned> mode = std::nullopt);

// Name number n (from 1) of path's numbered series: path itself, then path + "-2", "-3", ...
std::string NumberedName(const std::string& path, int n);

// How adding a file ended: error is 0 when name holds the new content, else the errno of the step
// that failed, EEXIST when all names were taken; name is the name written, or the one tried.
struct AddResult {
    int error = 0;
    std::string name;
};

// The two system calls that move a finished file to a name only while nothing is there: a
// rename that never replaces (renameat2 with RENAME_NOREPLACE) and a hard link. Each gives 0, or
// -1 with errno set. Tests put in their own to play another process taking a name meanwhile, or
// a file system that takes neither.
struct NoReplaceMoves {
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* from, const char* to)> link;
};
extern const NoReplaceMoves kSystemMoves;

// Writes bytes to a temporary file as ReplaceFileContents does (with the permission bits of mode)
// and moves it to the lowest free name among the first `names` of path's numbered series. The
// move never replaces a file: a name taken meanwhile, even by another process, is passed over.
// A file system that takes neither move gets the file written straight to the free name, made
// only if nothing is there, and flushed before this returns.
AddResult AddNumberedFile(const std::string& path, int names, const std::string& bytes, unsigned mode,
                          const NoReplaceMoves& moves = kSystemMoves);

// Where a write to path lands: the file its symbolic links lead to, followed link by link (a
// link's relative target from the link's own folder), or path itself when it is no link. A link
// that leads nowhere gives the name it leads to; error is ELOOP for a loop of links, or the
// errno of a link that could not be read.
struct LinkEnd {
    int error = 0;
    std::string path;
};
LinkEnd FollowLinks(const std::string& path);

// Removes the temporary files that the writes above left beside the first `names` names of
// path's numbered series (1: path alone) when a crash or a kill cut them short: regular files
// named exactly like them, untouched for more than `seconds`, so that a write still under way in
// another process is never hit. Symbolic links, FIFOs and folders stay whatever their names, and
// so does the file that `keep` leads to (through its links), which a player may have named like
// a temporary file.
void RemoveLeftoverTemporaryFiles(const std::string& path, int names, int seconds, const std::string& keep);
