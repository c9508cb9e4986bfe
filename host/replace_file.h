// Replacing a file's whole content without ever leaving it half written, and removing the
// temporary files of replacements that were cut short.
#pragma once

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
// disk and renames it over path. The new file gets the permission bits mode, or without one
// those of the file it replaces (0600 for a new file), always with owner read and write added:
// what is written can be read back and written again. On any failure the temporary file is
// removed and path is untouched.
ReplaceResult ReplaceFileContents(const std::string& path, const std::string& bytes,
                                  std::optional<unsigned> mode = std::nullopt);

// Removes the temporary files that ReplaceFileContents(path, ...) calls cut short by a crash or a
// kill left beside path: regular files named exactly like them, untouched for more than
// `seconds`, so that a replacement still under way in another process is never hit.
void RemoveLeftoverTemporaryFiles(const std::string& path, int seconds);
