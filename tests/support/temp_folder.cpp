/*
 * Makes a unique folder with mkdtemp under $TMPDIR or /tmp, hands out paths inside it, and removes
 * it recursively on destruction, ignoring errors.
 */
#include "tests/support/temp_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

TempFolder::TempFolder() : owner(getpid()) {
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string base = tmpdir && *tmpdir ? tmpdir : "/tmp";
    std::string pattern = base + "/zarnoflicker-XXXXXX";
    // mkdtemp overwrites the six X's in the buffer, so the finished name is read back from
    // pattern.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a folder in " + base + ": " + std::strerror(errno));
    }
    path = pattern;
}

std::string TempFolder::File(const std::string& name) const {
    return path + "/" + name;
}

TempFolder::~TempFolder() {
    if (getpid() != owner) return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
