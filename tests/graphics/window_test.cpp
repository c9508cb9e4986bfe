// The graphics module on the real host: pictures written to the data folder beside the test
// program, decoded by the host, drawn with real OpenGL into the window's back buffer and read
// back with the device's own ReadPixels. Run under Xvfb (tests/support/xvfb.sh) with Mesa's
// software renderer.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "host/glfw_platform.h"
#include "host/host.h"

namespace {

// Writes a PNG picture (depth 3: RGB, depth 4: RGBA; rows top first) into the data folder,
// where the data path "name" leads.
void WritePicture(const std::string& name, int width, int height, int depth,
                  const std::vector<unsigned char>& rgba) {
    std::filesystem::path folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data";
    std::filesystem::create_directories(folder);
    stbi_write_png((folder / name).c_str(), width, height, depth, rgba.data(), width * depth);
}

struct Pixel {
    int x, y;
    uint32_t rgb;
};

class WindowTest : public testing::Test {
protected:
    static inline GlfwPlatform* platform = nullptr;
    static inline BBGlfwGame* host = nullptr;

    static void SetUpTestSuite() {
        ASSERT_TRUE(glfwInit()) << "no display: run under Xvfb";
        platform = new GlfwPlatform();
        host = new BBGlfwGame(*platform);
        static const char* args[] = {"graphics_window_tests"};
        bb_std_main(1, args);
        host->SetDeviceWindow(640, 480, 6);
    }

    gxtkGraphics* device = nullptr;

    void SetUp() override {
        device = new gxtkGraphics();
        bb_graphics_SetGraphicsDevice(device);
        StartFrame();
    }
    void TearDown() override { bb_graphics_EndRender(); }

    // What the application module does around a render, on a cleared window.
    void StartFrame() {
        bb_app_ValidateDeviceWindow(true);
        device->BeginRender();
        bb_graphics_BeginRender();
        device->Cls(0, 0, 0);
    }

    // The window pixel's red, green and blue, read back through the device (which flushes).
    uint32_t Read(int x, int y) {
        Array<int> pixel(1);
        device->ReadPixels(pixel, x, y, 1, 1, 0, 1);
        return static_cast<uint32_t>(pixel[0]) & 0xffffff;
    }

    // Each channel within 1 of the expected value.
    void ExpectPixels(const std::string& what, const std::vector<Pixel>& expected) {
        for (const Pixel& p : expected) {
            uint32_t got = Read(p.x, p.y);
            int worst = 0;
            for (int shift : {16, 8, 0}) {
                int difference = static_cast<int>((got >> shift) & 0xff) -
                                 static_cast<int>((p.rgb >> shift) & 0xff);
                worst = std::max(worst, std::abs(difference));
            }
            EXPECT_LE(worst, 1) << what << " at (" << p.x << ", " << p.y << "): " << std::hex
                                << got << " instead of " << p.rgb;
        }
    }
};

TEST_F(WindowTest, PixelsDrawnThroughTheDevice) {
    // A 5-pixel-wide RGB picture: its rows are 15 bytes, which only unpack alignment 1 reads
    // right. Pixel (i, row) is (40 i, 100 row, 7).
    std::vector<unsigned char> rgb;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 5; ++i) {
            rgb.insert(rgb.end(), {static_cast<unsigned char>(40 * i),
                                   static_cast<unsigned char>(100 * row), 7});
        }
    }
    WritePicture("rgb.png", 5, 2, 3, rgb);
    WritePicture("half_red.png", 1, 1, 4, {255, 0, 0, 128});

    struct Case {
        const char* what;
        std::function<void()> draw;
        std::vector<Pixel> expected;
    };
    std::vector<Case> cases = {
        {"additive blending",
         [] {
             bb_graphics_SetColor(100, 0, 0);
             bb_graphics_DrawRect(10, 10, 4, 4);
             bb_graphics_SetBlend(1);
             bb_graphics_SetColor(0, 120, 40);
             bb_graphics_DrawRect(12, 10, 4, 4);
         },
         {{10, 10, 0x640000}, {12, 10, 0x647828}, {15, 13, 0x007828}}},
        {"alpha blending",
         [] {
             bb_graphics_DrawRect(0, 0, 20, 20);
             bb_graphics_SetColor(255, 0, 0);
             bb_graphics_SetAlpha(0.5f);
             bb_graphics_DrawRect(5, 5, 4, 4);
         },
         {{5, 5, 0xff8080}, {0, 0, 0xffffff}}},
        {"premultiplied texture pixel",
         [] {
             bb_graphics_DrawImage(bb_graphics_LoadImage(String(u"half_red.png"), 1, 0), 30, 20, 0);
         },
         {{30, 20, 0x800000}, {31, 20, 0x000000}}},
        {"RGB picture 5 pixels wide",
         [] { bb_graphics_DrawImage(bb_graphics_LoadImage(String(u"rgb.png"), 1, 0), 40, 30, 0); },
         {{40, 30, 0x000007}, {44, 30, 0xa00007}, {40, 31, 0x006407}, {43, 31, 0x786407},
          {44, 31, 0xa06407}, {45, 31, 0x000000}}},
        {"scissor box counted from the top",
         [] {
             bb_graphics_SetScissor(10, 5, 4, 3);
             bb_graphics_DrawRect(0, 0, 640, 480);
             bb_graphics_SetScissor(0, 0, 640, 480);
         },
         {{10, 5, 0xffffff}, {13, 7, 0xffffff}, {9, 5, 0}, {14, 7, 0}, {10, 4, 0}, {10, 8, 0}}},
        {"a point covers its pixel",
         [this] { device->DrawPoint(3, 4); },
         {{3, 4, 0xffffff}, {2, 4, 0}, {4, 4, 0}, {3, 3, 0}, {3, 5, 0}}},
        {"a rectangle covers its pixels",
         [] { bb_graphics_DrawRect(10, 10, 2, 3); },
         {{10, 10, 0xffffff}, {11, 12, 0xffffff}, {12, 10, 0}, {10, 13, 0}, {9, 10, 0},
          {10, 9, 0}}},
        {"Rotate(90) turns the x axis upwards",
         [] {
             bb_graphics_Translate(60, 60);
             bb_graphics_Rotate(90);
             bb_graphics_DrawRect(0, 0, 10, 2);
         },
         {{60, 51, 0xffffff}, {61, 59, 0xffffff}, {60, 61, 0}, {62, 55, 0}, {59, 55, 0},
          {65, 60, 0}}},
    };
    for (const Case& c : cases) {
        StartFrame();
        c.draw();
        ExpectPixels(c.what, c.expected);
    }
}

TEST_F(WindowTest, AnImageLoadedBeforeAFullScreenSwitchDrawsAgain) {
    WritePicture("green.png", 2, 2, 4, std::vector<unsigned char>{0, 255, 0, 255, 0, 255, 0, 255,
                                                                  0, 255, 0, 255, 0, 255, 0, 255});
    c_Image* image = bb_graphics_LoadImage(String(u"green.png"), 1, 0);
    ASSERT_NE(image, nullptr);
    bb_graphics_DrawImage(image, 20, 20, 0);
    ExpectPixels("window", {{20, 20, 0x00ff00}, {21, 21, 0x00ff00}, {22, 21, 0}});
    bb_graphics_EndRender();

    // The old window takes its context and textures with it.
    int seq = glfwGraphicsSeq;
    BBDisplayMode* desktop = host->GetDesktopMode();
    host->SetDeviceWindow(desktop->width, desktop->height, 1);
    StartFrame();
    EXPECT_EQ(device->Width(), 1366);
    bb_graphics_DrawImage(image, 20, 20, 0);
    ExpectPixels("full screen", {{20, 20, 0x00ff00}, {21, 21, 0x00ff00}, {22, 21, 0}});
    EXPECT_EQ(image->m_surface->seq, seq + 1);
    bb_graphics_EndRender();
    host->SetDeviceWindow(640, 480, 6);
}

}  // namespace
