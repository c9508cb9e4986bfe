// The process entry: GLFW's error report and start, the host, the runtime, the main loop.
#include <GLFW/glfw3.h>
#include <cstdio>
#include <cstdlib>

#include "host/glfw_game.h"
#include "host/glfw_platform.h"

namespace {

void onGlfwError(int code, const char* message) {
    std::printf("GLFW Error: err=%i, msg=%s\n", code, message);
    std::fflush(stdout);
}

}  // namespace

int BBVorlanGame::Main(int argc, const char** argv) {
    PrepareSavedState();
    glfwSetErrorCallback(onGlfwError);
    if (!glfwInit()) {
        std::puts("glfwInit failed");
        std::fflush(stdout);
        std::exit(-1);
    }
    // The host lives until the process ends.
    static GlfwPlatform platform;
    BBVorlanGame* game = new BBVorlanGame(platform);
    try {
        bb_std_main(argc, argv);
        if (game->Delegate()) game->Run();
        glfwTerminate();
    } catch (ThrowableObject* exception) {
        glfwTerminate();
        game->Die(exception);
    }
    return 0;
}
