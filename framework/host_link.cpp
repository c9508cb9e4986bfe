// The framework's way to the host: the application module's clock, date, saved state and
// window, and the input device.
#include "framework/backend.h"
#include "host/host.h"

namespace {

// Each method hands its call straight to the application or input module. tova_host points at the
// single instance below.
class HostLink : public tova_HostSeam {
public:
    int Millisecs() override { return bb_app_Millisecs(); }
    // Copies the first seven entries of the module's date. The caller's array must hold seven.
    // NewUser reads entries 0 to 5 as year, month, day, hour, minute and second.
    void GetDate(int date[7]) override {
        Array<int> now = bb_app_GetDate2();
        for (int i = 0; i < 7; ++i) date[i] = now[i];
    }
    void SaveState(String state) override { bb_app_SaveState(state); }
    String LoadState() override { return bb_app_LoadState(); }
    void KeepUnreadableState() override { bb_app__game->KeepUnreadableState(); }
    int DeviceWidth() override { return bb_app_DeviceWidth(); }
    int DeviceHeight() override { return bb_app_DeviceHeight(); }
    // Gives 0 for both sizes when no desktop mode is set.
    int DesktopWidth() override { return bb_app__desktopMode ? bb_app__desktopMode->p_Width() : 0; }
    int DesktopHeight() override {
        return bb_app__desktopMode ? bb_app__desktopMode->p_Height() : 0;
    }
    void SetDeviceWindow(int width, int height, int flags) override {
        bb_app_SetDeviceWindow(width, height, flags);
    }
    bool KeyDown(int code) override { return bb_input_KeyDown(code); }
    int KeyHit(int code) override { return bb_input_KeyHit(code); }
    float MouseX() override { return bb_input_MouseX(); }
    float MouseY() override { return bb_input_MouseY(); }
    float TouchX(int finger) override { return bb_input_TouchX(finger); }
    float TouchY(int finger) override { return bb_input_TouchY(finger); }
    float JoyX(int index, int pad) override { return bb_input_JoyX(index, pad); }
    float JoyY(int index, int pad) override { return bb_input_JoyY(index, pad); }
};

HostLink host_link;

}  // namespace

tova_HostSeam* tova_host = &host_link;
