// The device drawing through real OpenGL into a window's back buffer, read back with its own
// ReadPixels. Run under xvfb-run with Mesa's software renderer.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "graphics/graphics.h"

void bbCreateApplication() {}

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// The host as the graphics module sees it: one GLFW window, a sequence raised by every window
// creation, and pictures made in the test.
class WindowHost : public GraphicsHost {
public:
    GLFWwindow* window = nullptr;
    int seq = 0;
    std::map<std::string, std::vector<unsigned char>> files;  // width, height, depth, then bytes

    WindowHost() { UseGraphicsHost(this); }
    ~WindowHost() override {
        UseGraphicsHost(nullptr);
        if (window) glfwDestroyWindow(window);
    }

    void OpenWindow() {
        if (window) glfwDestroyWindow(window);
        glfwWindowHint(GLFW_ALPHA_BITS, 0);
        window = glfwCreateWindow(kWidth, kHeight, "Zarnoflicker", nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        glfwMakeContextCurrent(window);
        ++seq;
    }

    void AddPicture(const std::string& path, int width, int height, int depth,
                    std::vector<unsigned char> bytes) {
        std::vector<unsigned char> file = {static_cast<unsigned char>(width),
                                           static_cast<unsigned char>(height),
                                           static_cast<unsigned char>(depth)};
        file.insert(file.end(), bytes.begin(), bytes.end());
        files[path] = file;
    }

    int GraphicsSeq() override { return seq; }
    bool WindowSize(int* width, int* height) override {
        if (!window) return false;
        glfwGetWindowSize(window, width, height);
        return true;
    }
    int DeviceWidth() override { return kWidth; }
    int DeviceHeight() override { return kHeight; }
    String FixDataPath(String path) override { return path; }
    unsigned char* LoadImageData(String path, int* width, int* height, int* depth) override {
        auto found = files.find(path.ToUtf8());
        if (found == files.end()) return nullptr;
        const std::vector<unsigned char>& file = found->second;
        unsigned char* block = static_cast<unsigned char*>(std::malloc(file.size() - 3));
        std::memcpy(block, file.data() + 3, file.size() - 3);
        *width = file[0];
        *height = file[1];
        *depth = file[2];
        return block;
    }
};

struct Pixel {
    int x, y;
    uint32_t rgb;
};

class WindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(glfwInit()) << "no display: run under xvfb-run";
        static const char* args[] = {"graphics_window_tests"};
        bb_std_main(1, args);
    }
    static void TearDownTestSuite() { glfwTerminate(); }

    WindowHost host;
    gxtkGraphics* device = nullptr;

    void SetUp() override {
        host.OpenWindow();
        device = new gxtkGraphics();
        bb_graphics_SetGraphicsDevice(device);
        StartFrame();
    }
    void TearDown() override { bb_graphics_EndRender(); }

    void StartFrame() {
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
    host.AddPicture("rgb", 5, 2, 3, rgb);
    host.AddPicture("half red", 1, 1, 4, {255, 0, 0, 128});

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
         [this] { device->DrawSurface(device->LoadSurface(String(u"half red")), 30, 20); },
         {{30, 20, 0x800000}, {31, 20, 0x000000}}},
        {"RGB picture 5 pixels wide",
         [this] { device->DrawSurface(device->LoadSurface(String(u"rgb")), 40, 30); },
         {{40, 30, 0x000007}, {44, 30, 0xa00007}, {40, 31, 0x006407}, {43, 31, 0x786407},
          {44, 31, 0xa06407}, {45, 31, 0x000000}}},
        {"scissor box counted from the top",
         [] {
             bb_graphics_SetScissor(10, 5, 4, 3);
             bb_graphics_DrawRect(0, 0, kWidth, kHeight);
             bb_graphics_SetScissor(0, 0, kWidth, kHeight);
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

TEST_F(WindowTest, AnImageLoadedBeforeTheWindowWasMadeAgainDrawsAgain) {
    host.AddPicture("green", 2, 2, 4, std::vector<unsigned char>{0, 255, 0, 255, 0, 255, 0, 255,
                                                                 0, 255, 0, 255, 0, 255, 0, 255});
    c_Image* image = bb_graphics_LoadImage(String(u"green"), 1, 0);
    ASSERT_NE(image, nullptr);
    bb_graphics_DrawImage(image, 20, 20, 0);
    ExpectPixels("first window", {{20, 20, 0x00ff00}, {21, 21, 0x00ff00}, {22, 21, 0}});
    bb_graphics_EndRender();

    // The old window takes its context and textures with it.
    int before = host.seq;
    host.OpenWindow();
    StartFrame();
    bb_graphics_DrawImage(image, 20, 20, 0);
    ExpectPixels("new window", {{20, 20, 0x00ff00}, {21, 21, 0x00ff00}, {22, 21, 0}});
    EXPECT_EQ(image->m_surface->seq, before + 1);
}

}  // namespace
