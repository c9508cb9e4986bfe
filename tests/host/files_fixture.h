// The saved-state tests' fixture: a fresh current folder for each test, since the state file
// lives in the current one, and a child process to run the host as another user.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/fake_platform.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

// Each test runs in a fresh folder of its own, since the state file lives in the current one.
class Files : public ::testing::Test {
protected:
    FakePlatform platform;
    TestHost host{platform};
    fs::path old;
    TempFolder folder;
    fs::path dir = folder.Path();

    void SetUp() override {
        old = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override { fs::current_path(old); }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    size_t Entries() { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }
    static unsigned Mode(const fs::path& file) {
        struct stat info {};
        stat(file.c_str(), &info);
        return info.st_mode & 07777;
    }
    // The line on standard error that names a file of the current folder.
    static std::string Shown(const std::string& name) { return (fs::current_path() / name).string(); }
};

// What a child process that ran body said on standard error, and its exit status (body's result,
// or 128 + the signal that ended it).
struct ChildRun {
    std::string err;
    int status;
};
inline ChildRun RunInChild(const std::function<int()>& body) {
    int said[2];
    if (pipe(said) != 0) return {"no pipe", -1};
    pid_t child = fork();
    if (child == 0) {
        dup2(said[1], STDERR_FILENO);
        _exit(body());
    }
    close(said[1]);
    ChildRun run{"", -1};
    char chunk[256];
    for (ssize_t n; (n = read(said[0], chunk, sizeof chunk)) > 0;) run.err.append(chunk, n);
    close(said[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child)
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// A saved state as the framework could not take it: invalid UTF-8, a NUL and CR LF.
inline const char kDamagedBytes[] = "TOVA_v2.0|7|\xff\xfe\x00\xc3|\xed\xa0\xbd\r\n";
inline const std::string kDamagedState(kDamagedBytes, sizeof kDamagedBytes - 1);
