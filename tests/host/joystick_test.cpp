// Pads: which joysticks become pads, and both mapping sets through a fake joystick source.
#include <gtest/gtest.h>

#include "tests/support/fake_platform.h"

namespace {

struct Pads {
    FakePlatform platform;
    TestHost host{platform};
    Array<float> joyx{2}, joyy{2}, joyz{2};
    Array<bool> buttons{32};

    bool Poll(int port) { return host.PollJoystick(port, joyx, joyy, joyz, buttons); }
    std::vector<int> Pressed() {
        std::vector<int> down;
        for (int i = 0; i < 32; ++i) {
            if (buttons[i]) down.push_back(i);
        }
        return down;
    }
};

TEST(Pads, NoJoystickMeansNoPads) {
    Pads p;
    EXPECT_EQ(p.host.CountJoysticks(true), 0);
    EXPECT_FALSE(p.Poll(0));
}

TEST(Pads, FirstFourPresentJoysticksAreCountedOnceAtTheFirstPoll) {
    Pads p;
    for (int j : {0, 2, 3, 5, 9}) p.platform.pads[j] = {{0, 0, 0, 0, 0}, std::vector<unsigned char>(14, 0)};
    p.platform.pads[5].buttons[0] = 1;
    EXPECT_TRUE(p.Poll(3));  // pad 3 is GLFW joystick 5
    EXPECT_EQ(p.Pressed(), (std::vector<int>{0}));
    EXPECT_FALSE(p.Poll(4));
    EXPECT_FALSE(p.Poll(-1));
    // Unplugged and plugged in later: the list stays as it was first counted.
    p.platform.pads.erase(0);
    p.platform.pads[1] = p.platform.pads[2];
    EXPECT_FALSE(p.Poll(0));
    EXPECT_TRUE(p.Poll(1));
    EXPECT_EQ(p.host.CountJoysticks(false), 4);
}

TEST(Pads, FiveAxesAndFourteenButtonsUseTheFirstMapping) {
    Pads p;
    p.platform.pads[0] = {{0.25f, -1.0f, 0.5f, 0.75f, -0.5f}, std::vector<unsigned char>(14, 0)};
    p.platform.pads[0].buttons[13] = 1;
    p.platform.pads[0].buttons[8] = 1;
    ASSERT_TRUE(p.Poll(0));
    EXPECT_FLOAT_EQ(p.joyx[0], 0.25f);
    EXPECT_FLOAT_EQ(p.joyy[0], 1.0f);   // axis 1 negated
    EXPECT_FLOAT_EQ(p.joyz[0], 0.5f);
    EXPECT_FLOAT_EQ(p.joyx[1], -0.5f);  // axis 4
    EXPECT_FLOAT_EQ(p.joyy[1], -0.75f); // axis 3 negated
    EXPECT_FLOAT_EQ(p.joyz[1], -0.5f);  // axis 2 negated
    EXPECT_EQ(p.Pressed(), (std::vector<int>{8, 12}));
}

TEST(Pads, OtherPadsUseTheSecondMappingWithTriggersFromButtons) {
    Pads p;
    p.platform.pads[0] = {{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, std::vector<unsigned char>(16, 0)};
    p.platform.pads[0].buttons[6] = 1;
    p.platform.pads[0].buttons[15] = 1;
    p.platform.pads[0].buttons[1] = 1;
    ASSERT_TRUE(p.Poll(0));
    EXPECT_FLOAT_EQ(p.joyx[0], 0.1f);
    EXPECT_FLOAT_EQ(p.joyy[0], 0.2f);
    EXPECT_FLOAT_EQ(p.joyz[0], 1.0f);   // button 6
    EXPECT_FLOAT_EQ(p.joyx[1], 0.3f);
    EXPECT_FLOAT_EQ(p.joyy[1], -0.4f);
    EXPECT_FLOAT_EQ(p.joyz[1], 0.0f);   // button 7
    EXPECT_EQ(p.Pressed(), (std::vector<int>{0, 8}));  // GLFW 1 and 15; GLFW 6 is no logical button
}

// The second mapping reads axis 3 and button 15 whatever the pad has: short lists read as rest.
TEST(Pads, ShortListsReadAsRestAndAFailedPollLeavesTheArrays) {
    Pads p;
    p.platform.pads[0] = {{0.9f}, {1}};
    ASSERT_TRUE(p.Poll(0));
    EXPECT_FLOAT_EQ(p.joyx[0], 0.9f);
    EXPECT_FLOAT_EQ(p.joyy[0], 0.0f);
    EXPECT_FLOAT_EQ(p.joyy[1], 0.0f);
    EXPECT_EQ(p.Pressed(), (std::vector<int>{2}));  // logical 2 is GLFW button 0
    p.platform.pads[0].lists = false;
    EXPECT_FALSE(p.Poll(0));
    EXPECT_FLOAT_EQ(p.joyx[0], 0.9f);
    EXPECT_EQ(p.Pressed(), (std::vector<int>{2}));
}

}  // namespace
