// The application host: what the other modules include.
//
// - game.h: BBGameDelegate, BBGame (guarded dispatch, collector step, files, saved state)
// - glfw_game.h: BBGlfwGame, BBVorlanGame (window, main loop, callbacks, clock, pads, paths)
// - platform.h: the seam under BBGlfwGame; glfw_platform.h its real GLFW implementation
// - keys.h: event kinds, the key-code space and the names of its keys
// - input.h: c_JoyState, c_InputDevice, bb_input_*
// - app_state.h: the application module's state, bb_app_*
// - data_path.h: bb_data_FixDataPath
#pragma once

#include "host/app_state.h"
#include "host/data_path.h"
#include "host/game.h"
#include "host/glfw_game.h"
#include "host/input.h"
#include "host/keys.h"
#include "host/platform.h"

// The host's module defaults (the application module's state, the input device) and collector
// roots, for the program's start-up.
void bb_host_Defaults();
void bb_host_Roots();
