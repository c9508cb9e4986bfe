// The test programs' start-up table: bbInit and gc_mark call the defaults and roots of the
// libraries the program links, in the game's order (game/startup_table.cpp). Each program's
// start-up object library names those libraries (tests/support/CMakeLists.txt), which turn on
// their lines here.
#ifdef WITH_APP
#include "app/app.h"
#endif
#ifdef WITH_AUDIO
#include "audio/audio.h"
#endif
#ifdef WITH_FRAMEWORK
#include "framework/tova.h"
#endif
#ifdef WITH_GRAPHICS
#include "graphics/graphics.h"
#endif
#ifdef WITH_HOST
#include "host/host.h"
#endif
#ifdef WITH_NET
#include "net/net.h"
#endif
#include "runtime/runtime.h"

int bbInit() {
#ifdef WITH_HOST
    bb_host_Defaults();
#endif
#ifdef WITH_APP
    bb_app_Defaults();
#endif
#ifdef WITH_AUDIO
    bb_audio_Defaults();
#endif
#ifdef WITH_GRAPHICS
    bb_graphics_Defaults();
#endif
#ifdef WITH_FRAMEWORK
    bb_framework_Defaults();
#endif
    bb_runtime_Defaults();
#ifdef WITH_NET
    bb_net_Defaults();
#endif
    return 0;
}

int gc_mark() {
#ifdef WITH_APP
    bb_app_Roots();
#endif
#ifdef WITH_GRAPHICS
    bb_graphics_Roots();
#endif
#ifdef WITH_AUDIO
    bb_audio_Roots();
#endif
#ifdef WITH_HOST
    bb_host_Roots();
#endif
#ifdef WITH_FRAMEWORK
    bb_framework_Roots();
#endif
#ifdef WITH_NET
    bb_net_Roots();
#endif
    bb_runtime_Roots();
    return 0;
}
