// bb_data_FixDataPath, and the host's mapping of "vorlan://" names to folders.
#include "host/data_path.h"

#include <cstdlib>

#include "host/glfw_game.h"
#include "host/utf8_path.h"

String bb_data_FixDataPath(String path) {
    int scheme = path.Find(String(u":/"));
    if (scheme != -1 && path.Find(String(u"/")) == scheme + 1) return path;
    if (path.StartsWith(String(u"./")) || path.StartsWith(String(u"/"))) return path;
    return String(u"vorlan://data/") + path;
}

String BBGlfwGame::PathToFilePath(String path) {
    // baseDir is the executable's folder, found once and then cached. An executable path without
    // "/" ends the process.
    if (baseDir.Length() == 0) {
        std::string exe = platform.ExecutablePath();
        size_t slash = exe.rfind('/');
        if (slash == std::string::npos) std::abort();
        baseDir = PathFromUtf8(exe.substr(0, slash));
    }
    if (!path.StartsWith(String(u"vorlan:"))) return path;
    if (path.StartsWith(String(u"vorlan://data/"))) return baseDir + String(u"/data/") + path.Slice(14);
    if (path.StartsWith(String(u"vorlan://internal/"))) {
        if (internalDir.Length() == 0) internalDir = baseDir + String(u"/internal");
        return internalDir + String(u"/") + path.Slice(18);
    }
    if (path.StartsWith(String(u"vorlan://external/"))) return baseDir + String(u"/external/") + path.Slice(18);
    return String();
}
