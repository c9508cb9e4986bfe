// Every game test starts from the module defaults with a recorder as the framework's backend and
// one game object that has not been through the host.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/world.h"
#include "tests/support/recorder.h"
#include "tests/support/test_application.h"

class GameTest : public ::testing::Test {
protected:
    Recorder rec;
    c_MyGame* game = nullptr;

    void SetUp() override {
        finish_network_work();
        restart_modules();
        // The game's own flags, which start-up leaves at their static zero.
        bb_tova_TOVA_WebQueue = 0;
        bb_tova_TOVA_HasBadges = 0;
        tova_host = &rec;
        tova_graphics = &rec;
        tova_audio = &rec;
        game = new c_MyGame();
        gc_assign(bb_app__app, game);
        bb_tova_ResetDraw();
    }

    // Waits for the workers of requests that an earlier test left running: restarting the
    // modules drops their sockets, and a queue must not be destroyed under its worker.
    static void finish_network_work();
    // Gives sound slots 1..99 handles named "sfx<slot>" so plays show in the recorder.
    void give_sounds();
    // How often sound slot n was played since the recorder was last cleared.
    int played(int slot) const;

public:
    // Element i of draw record k, and the draw records of image slot `slot` as (x, y, frame).
    static float record(int k, int i) { return bb_tova_TOVA_Draw[k * kRecordFloats + i]; }
    static std::vector<std::array<float, 3>> images(int slot);
};

// Sets the player's 13-character name.
inline void set_name(const std::string& name) {
    for (int i = 0; i < 13; ++i) bb_tova_TOVA_Username[i] = (i < static_cast<int>(name.size()) ? name[i] : ' ') - 32;
}
