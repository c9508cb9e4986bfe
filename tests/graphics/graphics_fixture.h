// A started runtime and a graphics device inside a frame, over the recorder and the fake host.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/gl_recorder.h"

class GraphicsTest : public testing::Test {
protected:
    FakeHost host;
    GLRecorder gl;
    gxtkGraphics* device = nullptr;

    void SetUp() override { StartFrame(new gxtkGraphics()); }
    void TearDown() override { bb_graphics_EndRender(); }

    // Makes the device the module's and starts a frame on both.
    void StartFrame(gxtkGraphics* frameDevice) {
        device = frameDevice;
        bb_graphics_SetGraphicsDevice(device);
        device->BeginRender();
        bb_graphics_BeginRender();
        gl.calls.clear();
    }

    // A loaded surface of the given size and depth, every byte `fill`.
    gxtkSurface* Surface(int width, int height, int depth = 4, unsigned char fill = 255) {
        host.AddFile("picture", width, height, depth, fill);
        return device->LoadSurface(String(u"picture"));
    }
};
