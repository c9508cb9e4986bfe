// The graphics module's link to the application's host.
#include "graphics/host_seam.h"

namespace {

// Until the window host exists: no window, no context and no files.
class NoHost final : public GraphicsHost {
public:
    int GraphicsSeq() override { return 0; }
    bool WindowSize(int*, int*) override { return false; }
    int DeviceWidth() override { return 0; }
    int DeviceHeight() override { return 0; }
    String FixDataPath(String path) override { return path; }
    unsigned char* LoadImageData(String, int*, int*, int*) override { return nullptr; }
};

NoHost no_host;
GraphicsHost* in_use = &no_host;

}  // namespace

GraphicsHost& GraphicsHostInUse() { return *in_use; }

void UseGraphicsHost(GraphicsHost* host) { in_use = host ? host : &no_host; }
