// The game's start-up table: every module global's default (bbInit) and the collector's roots
// (gc_mark), library by library. Each function calls the libraries in the order in which their
// globals first came in it when one table held them all.
#include "app/app.h"
#include "audio/audio.h"
#include "framework/tova.h"
#include "graphics/graphics.h"
#include "host/host.h"
#include "net/net.h"
#include "runtime/runtime.h"

int bbInit() {
    bb_host_Defaults();
    bb_app_Defaults();
    bb_audio_Defaults();
    bb_graphics_Defaults();
    bb_framework_Defaults();
    bb_runtime_Defaults();
    bb_net_Defaults();
    return 0;
}

int gc_mark() {
    bb_app_Roots();
    bb_graphics_Roots();
    bb_audio_Roots();
    bb_host_Roots();
    bb_framework_Roots();
    bb_net_Roots();
    bb_runtime_Roots();
    return 0;
}
