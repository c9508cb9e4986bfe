// The graphics module's link to the application's host.
#include "decoders/image_file.h"
#include "graphics/host_seam.h"
#include "host/host.h"

namespace {

// Each request is answered from the application's globals. The checks on the game objects give
// false or null when no host object exists.
class ApplicationHost final : public GraphicsHost {
public:
    int GraphicsSeq() override { return glfwGraphicsSeq; }
    // The host keeps the window's size from its creation and from the size callback.
    bool WindowSize(int* width, int* height) override {
        BBGlfwGame* host = BBGlfwGame::_glfwGame;
        // With no game object, or before the first window is made (sequence 0), there is no size
        // to report.
        if (!host || glfwGraphicsSeq == 0) return false;
        *width = host->GetDeviceWidth();
        *height = host->GetDeviceHeight();
        return true;
    }
    int DeviceWidth() override { return bb_app__devWidth; }
    int DeviceHeight() override { return bb_app__devHeight; }
    String FixDataPath(String path) override { return bb_data_FixDataPath(path); }
    unsigned char* LoadImageData(String path, int* width, int* height, int* depth) override {
        BBGame* host = BBGame::_game;
        // Without a game object the result is null, which LoadSurface__UNSAFE__ treats as a failed
        // load.
        return host ? host->LoadImageData(path, width, height, depth) : nullptr;
    }
    FILE* OpenImageFile(String path) override {
        BBGame* host = BBGame::_game;
        return host ? host->OpenDataFile(path) : nullptr;
    }
    unsigned char* DecodeImageFile(FILE* file, int* width, int* height, int* depth) override {
        // The scope operator picks the free decoding function rather than this member, which would
        // call itself.
        return ::DecodeImageFile(file, width, height, depth);
    }
};

ApplicationHost application_host;
GraphicsHost* in_use = &application_host;

}  // namespace

GraphicsHost& GraphicsHostInUse() { return *in_use; }

void UseGraphicsHost(GraphicsHost* host) { in_use = host ? host : &application_host; }
