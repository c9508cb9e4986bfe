// Replacing a file's whole content without ever leaving it half written.
#pragma once

#include <string>

// Writes bytes to a new file beside path, flushes it to disk and renames it over path. On any
// failure the temporary file is removed, path is untouched, and the result is false.
bool ReplaceFileContents(const std::string& path, const std::string& bytes);
