// The executable: the host runs the game created through the start-up hook.
#include "game/game.h"
#include "host/host.h"
#include "runtime/startup.h"

void bbCreateApplication() { (new c_MyGame())->m_new(); }

int main(int argc, char** argv) {
    BBVorlanGame::Main(argc, const_cast<const char**>(argv));
    return 0;
}
