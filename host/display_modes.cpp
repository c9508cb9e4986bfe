// bb_app_EnumDisplayModes: the host's modes without repeated sizes, and the desktop's mode.
#include "host/app_state.h"

int bb_app_EnumDisplayModes() {
    Array<BBDisplayMode*> modes = bb_app__game->GetDisplayModes();
    c_IntMap* seen = (new c_IntMap())->m_new();
    c_Stack* distinct = (new c_Stack())->m_new();
    for (int i = 0; i < modes.Length(); ++i) {
        BBDisplayMode* mode = modes[i];
        int key = static_cast<int>(static_cast<unsigned>(mode->width) << 16 | static_cast<unsigned>(mode->height));
        if (seen->p_Contains(key)) continue;
        c_DisplayMode* kept = (new c_DisplayMode())->m_new(mode->width, mode->height);
        seen->p_Set(key, kept);
        distinct->p_Push(kept);
    }
    // Marked at once so the new array cannot be swept in the cycle already running.
    bb_app__displayModes = distinct->p_ToArray();
    gc_mark(bb_app__displayModes.Body());

    BBDisplayMode* desktop = bb_app__game->GetDesktopMode();
    c_DisplayMode* mode = desktop ? (new c_DisplayMode())->m_new(desktop->width, desktop->height)
                                  : (new c_DisplayMode())->m_new(bb_app__devWidth, bb_app__devHeight);
    gc_assign(bb_app__desktopMode, mode);
    return 0;
}
