// The framework on the real host and graphics module: a font and a picture written as PNG files
// into the data folder beside the test program, loaded through the slots, recorded into a draw
// list during an "update" and replayed into a 640 x 480 window, whose pixels are read back.
// Run under Xvfb (tests/support/xvfb.sh) with Mesa's software renderer.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/tova.h"
#include "graphics/graphics.h"
#include "host/glfw_platform.h"
#include "host/host.h"

namespace {

std::filesystem::path DataFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data";
}

// A picture of width x height, transparent but for the squares given as (x, y, size, rgb).
struct Square {
    int x, y, size;
    uint32_t rgb;
};
void WritePng(const std::string& name, int width, int height, const std::vector<Square>& squares) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4, 0);
    for (const Square& s : squares) {
        for (int y = s.y; y < s.y + s.size; ++y) {
            for (int x = s.x; x < s.x + s.size; ++x) {
                unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                p[0] = s.rgb >> 16;
                p[1] = (s.rgb >> 8) & 0xff;
                p[2] = s.rgb & 0xff;
                p[3] = 255;
            }
        }
    }
    std::filesystem::path path = DataFolder() / name;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4));
}

uint32_t Read(gxtkGraphics* device, int x, int y) {
    Array<int> pixel(1);
    device->ReadPixels(pixel, x, y, 1, 1, 0, 1);
    return static_cast<uint32_t>(pixel[0]) & 0xffffff;
}

}  // namespace

TEST(FrameworkWindow, RecordedTextAndImagesReplayWhereExpected) {
    ASSERT_TRUE(glfwInit()) << "no display: run under Xvfb";
    GlfwPlatform platform;
    BBGlfwGame host(platform);
    const char* args[] = {"framework_window_tests"};
    bb_std_main(1, args);
    host.SetDeviceWindow(640, 480, 6);
    gxtkGraphics* device = new gxtkGraphics();
    bb_graphics_SetGraphicsDevice(device);

    // Font cells of 64 x 64, 16 to a row: 'A' (frame 33) has a red centre, 'B' (34) a blue one.
    WritePng("533/font.png", 1024, 512,
             {{64 * 1 + 28, 64 * 2 + 28, 8, 0xff0000}, {64 * 2 + 28, 64 * 2 + 28, 8, 0x0000ff}});
    WritePng("common/box.png", 16, 16, {{0, 0, 16, 0x00ff00}});
    bb_tova_SetGameNumber(533);
    bb_tova_LoadFont(5, String(u"font"));
    bb_tova_LoadImg(80, String(u"box"), 16, 16, 1);
    ASSERT_NE(bb_tova_TOVA_Img[5], nullptr);
    ASSERT_NE(bb_tova_TOVA_Img[80], nullptr);

    // One update's drawing: the glyphs land at virtual (124, 100) and (146, 100).
    bb_tova_Sprtup = 0;
    bb_tova_ResetDraw();
    bb_tova_SetCLSCol(0, 0, 0, 1);  // an opaque black background
    EXPECT_EQ(bb_tova_Text(100, 100, String(u"AB"), 0, 1), 168);
    bb_tova_DrawImg(80, 400, 300, 0);
    for (int i = 0; i < 14; ++i) bb_tova_Line(-500, -500, -500, -500);
    bb_tova_Buffer();
    ASSERT_EQ(bb_tova_Bufferup, 17);

    // One render: the 640 x 480 window shows the 800 x 600 virtual screen at scale 0.8.
    bb_app_ValidateDeviceWindow(true);
    device->BeginRender();
    bb_graphics_BeginRender();
    bb_tova_RenderWorld(0);
    EXPECT_FLOAT_EQ(bb_tova_TOVA_Scale, 0.8f);
    struct Pixel {
        int x, y;
        uint32_t rgb;
    } expected[] = {
        {99, 80, 0xff0000},   {117, 80, 0x0000ff},  {108, 80, 0},  // the two glyph centres, a gap
        {320, 240, 0x00ff00}, {314, 234, 0x00ff00}, {327, 240, 0}, {20, 20, 0},
    };
    for (const Pixel& p : expected) {
        EXPECT_EQ(Read(device, p.x, p.y), p.rgb) << p.x << ", " << p.y;
    }
    bb_graphics_EndRender();
    device->EndRender();
}
