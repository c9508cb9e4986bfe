// The host's module defaults and collector roots, which start-up sets and queues: the
// application module's state and the input device.
#include "host/host.h"

void bb_host_Defaults() {
    bb_app__game = BBGame::_game;
    bb_app__updateRate = 0;
    bb_app__devWidth = 0;
    bb_app__devHeight = 0;
    bb_app__displayModes = Array<c_DisplayMode*>();
    bb_app__desktopMode = nullptr;
    bb_input_device = nullptr;
}

void bb_host_Roots() {
    gc_mark_q(bb_input_device);
    gc_mark_q(bb_app__displayModes);
    gc_mark_q(bb_app__desktopMode);
}
