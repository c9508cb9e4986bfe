// The application module's state and the thin functions through which the framework reaches
// the host.
#include "host/app_state.h"

BBGame* bb_app__game = nullptr;
int bb_app__updateRate = 0;
int bb_app__devWidth = 0;
int bb_app__devHeight = 0;
Array<c_DisplayMode*> bb_app__displayModes;
c_DisplayMode* bb_app__desktopMode = nullptr;

// Raises bbError with an empty string; as declared, it never returns.
int bb_app_EndApp() { bbError(String()); }

int bb_app_SetUpdateRate(int hertz) {
    bb_app__updateRate = hertz;
    // The rate is kept in the module as well as passed to the host, so the last rate asked for can
    // be read here.
    bb_app__game->SetUpdateRate(hertz);
    return 0;
}

int bb_app_Millisecs() { return bb_app__game->Millisecs(); }

int bb_app_GetDate(Array<int> date) {
    bb_app__game->GetDate(date);
    return 0;
}

Array<int> bb_app_GetDate2() {
    // Seven fields, so BBGame::GetDate fills every one of them.
    Array<int> date(7);
    bb_app__game->GetDate(date);
    return date;
}

int bb_app_SaveState(String state) {
    bb_app__game->SaveState(state);
    return 0;
}

String bb_app_LoadState() { return bb_app__game->LoadState(); }

int bb_app_ValidateDeviceWindow(bool) {
    int w = bb_app__game->GetDeviceWidth();
    int h = bb_app__game->GetDeviceHeight();
    // Caches the host's size. bb_app_DeviceWidth and bb_app_DeviceHeight return only the cached
    // values, so they change only after this runs.
    if (w != bb_app__devWidth || h != bb_app__devHeight) {
        bb_app__devWidth = w;
        bb_app__devHeight = h;
    }
    return 0;
}

int bb_app_DeviceWidth() { return bb_app__devWidth; }
int bb_app_DeviceHeight() { return bb_app__devHeight; }

int bb_app_SetDeviceWindow(int width, int height, int flags) {
    bb_app__game->SetDeviceWindow(width, height, flags);
    // Re-reads the host's size so the cache matches the window just set.
    return bb_app_ValidateDeviceWindow(false);
}

c_DisplayMode* bb_app_DesktopMode() { return bb_app__desktopMode; }
