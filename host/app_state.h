// The application module's state over the host: the host, update rate, device size and display
// modes, and the bb_app_* functions over them. The application class and the delegate that makes
// the devices are the app library's (app/app.h).
#pragma once

#include "host/game.h"

// Names the event kinds; the kinds themselves are plain numbers (host/keys.h).
class c_BBGameEvent : public Object {
public:
    c_BBGameEvent* m_new() { return this; }
};

extern BBGame* bb_app__game;
extern int bb_app__updateRate;
extern int bb_app__devWidth;
extern int bb_app__devHeight;
extern Array<c_DisplayMode*> bb_app__displayModes;
extern c_DisplayMode* bb_app__desktopMode;

[[noreturn]] int bb_app_EndApp();
int bb_app_SetUpdateRate(int hertz);
int bb_app_Millisecs();
int bb_app_GetDate(Array<int> date);
Array<int> bb_app_GetDate2();
int bb_app_SaveState(String state);
String bb_app_LoadState();
int bb_app_ValidateDeviceWindow(bool notifyApp);
int bb_app_DeviceWidth();
int bb_app_DeviceHeight();
int bb_app_SetDeviceWindow(int width, int height, int flags);
int bb_app_EnumDisplayModes();
c_DisplayMode* bb_app_DesktopMode();
