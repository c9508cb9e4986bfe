// A private folder for what a test, fixture, fuzz target or benchmark writes: made under $TMPDIR
// (or /tmp when that is unset) and removed with everything in it when the object goes, so that a
// failed test leaves nothing behind either. A folder for a whole program is a static, removed at
// its exit.
#pragma once

#include <string>
#include <sys/types.h>

class TempFolder {
public:
    // Throws std::runtime_error when the folder cannot be made.
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path; }
    // The path of `name` inside the folder.
    std::string File(const std::string& name) const;

private:
    std::string path;
    pid_t owner;  // a forked child that exits leaves its parent's folder alone
};
