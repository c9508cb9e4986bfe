// Pictures decoded ahead of their load on worker threads: the load takes the decoded and
// premultiplied pixels instead of decoding, two decodes run at once, a decode stopped before it
// began never runs, and a picture that cannot be decoded ahead is loaded the usual way.
#include "graphics/surface_decode.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

using DecodeAheadTest = GraphicsTest;

// Waits, as a load would, for every decode asked for to finish.
void WaitForDecodes(gxtkGraphics* device) {
    for (SurfaceDecode* decode : device->decodesAhead) {
        if (!decode->IsRunning() && !decode->Finished()) decode->Start();
        decode->Wait();
    }
}

TEST_F(DecodeAheadTest, ALoadTakesThePremultipliedPixelsDecodedAhead) {
    host.AddFile("a", 2, 1, 4, 128);
    host.HoldDecodes(true);
    EXPECT_FALSE(device->DecodeSurfaceAhead(String(u"a")));
    host.HoldDecodes(false);
    WaitForDecodes(device);
    EXPECT_TRUE(device->DecodeSurfaceAhead(String(u"a")));  // asked again: the same decode
    EXPECT_EQ(device->decodesAhead.size(), 1u);

    gxtkSurface* surface = device->LoadSurface(String(u"a"));
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(host.opened.empty());  // nothing decoded on this thread
    EXPECT_EQ(std::vector<unsigned char>(surface->data, surface->data + 8),
              (std::vector<unsigned char>{64, 64, 64, 128, 64, 64, 64, 128}));
    EXPECT_EQ(surface->format, static_cast<uint32_t>(GL_RGBA));
    EXPECT_EQ(gl.Named("TexSubImage").size(), 1u);
    EXPECT_TRUE(device->decodesAhead.empty());
    // A second load of the same name decodes again, the usual way.
    EXPECT_NE(device->LoadSurface(String(u"a")), nullptr);
    EXPECT_EQ(host.opened, std::vector<std::string>{"a"});
}

TEST_F(DecodeAheadTest, TwoDecodesRunAtOnceAndTheOthersWaitInOrder) {
    const std::string names[] = {"p0", "p1", "p2", "p3"};
    host.HoldDecodes(true);
    for (const std::string& name : names) {
        host.AddFile(name, 4, 4, 3, 9);
        device->DecodeSurfaceAhead(String::FromUtf8(name));
    }
    auto& decodes = device->decodesAhead;
    ASSERT_EQ(decodes.size(), 4u);
    EXPECT_EQ(decodes[2]->m_state, BBThread::kNew);
    EXPECT_EQ(decodes[3]->m_state, BBThread::kNew);
    EXPECT_TRUE(decodes[0]->IsRunning() && decodes[1]->IsRunning());
    host.HoldDecodes(false);
    // A load that needs a waiting picture starts its decode at once.
    SurfaceDecode* last = decodes[3];
    EXPECT_NE(device->LoadSurface(String(u"p3")), nullptr);
    EXPECT_TRUE(last->Finished());
    WaitForDecodes(device);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(device->DecodeSurfaceAhead(String::FromUtf8(names[i])));
        EXPECT_NE(device->LoadSurface(String::FromUtf8(names[i])), nullptr);
    }
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(DecodeAheadTest, AStoppedDecodeThatHadNotBegunNeverRuns) {
    const std::string names[] = {"p0", "p1", "p2"};
    host.HoldDecodes(true);
    for (const std::string& name : names) {
        host.AddFile(name, 2, 2, 4);
        device->DecodeSurfaceAhead(String::FromUtf8(name));
    }
    host.HoldDecodes(false);
    // The first two may or may not have begun; the third is waiting its turn.
    device->StopDecodes();
    SurfaceDecode* waiting = device->decodesAhead[2];
    EXPECT_EQ(waiting->m_state, BBThread::kNew);
    // Its load starts its worker, which skips the decode: the picture is loaded the usual way.
    EXPECT_NE(device->LoadSurface(String(u"p2")), nullptr);
    EXPECT_TRUE(waiting->Finished());
    EXPECT_EQ(host.opened, std::vector<std::string>{"p2"});
    WaitForDecodes(device);  // the others' workers let go before the device can be collected
}

TEST_F(DecodeAheadTest, WhatCannotBeDecodedAheadIsLoadedTheUsualWay) {
    // No file: nothing to wait for, and the load fails as before.
    EXPECT_TRUE(device->DecodeSurfaceAhead(String(u"absent")));
    EXPECT_EQ(device->LoadSurface(String(u"absent")), nullptr);
    EXPECT_EQ(host.opened, std::vector<std::string>{"absent"});
    // A file that fails to decode there is loaded again here, where the failure is reported.
    host.AddFile("empty", 0, 0, 4);
    device->DecodeSurfaceAhead(String(u"empty"));
    WaitForDecodes(device);
    device->LoadSurface(String(u"empty"));
    EXPECT_EQ(host.opened, (std::vector<std::string>{"absent", "empty"}));
}

}  // namespace
