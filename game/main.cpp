// The executable: the host runs the game created through the start-up hook. A game without its
// data folder ends there, before its window opens.
#include "game/game.h"
#include "host/host.h"
#include "runtime/startup.h"

void bbCreateApplication() {
    game_RequireDataFolder();
    (new c_MyGame())->m_new();
}

int main(int argc, char** argv) {
    BBVorlanGame::Main(argc, const_cast<const char**>(argv));
    return 0;
}
