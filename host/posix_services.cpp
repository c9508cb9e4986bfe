// The POSIX side of the real platform: sleeping, the executable's own path, opening a URL.
#include <cerrno>
#include <ctime>
#include <spawn.h>
#include <unistd.h>

#include "host/glfw_platform.h"

extern char** environ;

// The whole wait, also when a signal interrupts it.
void GlfwPlatform::SleepMillis(uint32_t millis) {
    timespec left{static_cast<time_t>(millis / 1000), static_cast<long>(millis % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

std::string GlfwPlatform::ExecutablePath() {
    std::string path(256, '\0');
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0) return std::string();
        if (static_cast<size_t>(n) < path.size()) {
            path.resize(static_cast<size_t>(n));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// Started directly, never through a shell, so the URL is one argument whatever it holds.
void GlfwPlatform::OpenUrl(const std::string& url) {
    char program[] = "xdg-open";
    std::string argument = url;
    char* args[] = {program, argument.data(), nullptr};
    pid_t pid;
    posix_spawnp(&pid, program, nullptr, nullptr, args, environ);
}
