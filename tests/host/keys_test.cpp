// Key translation, special-key characters, and the GLFW input callbacks as host events.
#include <gtest/gtest.h>

#include <map>

#include "tests/support/fake_platform.h"

namespace {

// The whole translation written out: every GLFW key number that gives a code.
std::map<int, int> expected_codes() {
    // Numbers 34 and 39 both give 222, 96 and 126 both give 192, and left and right Shift share 16
    // as the two Controls share 17.
    std::map<int, int> codes = {
        {32, 32},   {34, 222},  {39, 222},  {44, 188},  {45, 189},  {46, 190},  {47, 191},
        {59, 186},  {61, 187},  {91, 219},  {92, 220},  {93, 221},  {96, 192},  {126, 192},
        {256, 27},  {257, 13},  {258, 9},   {259, 8},   {260, 45},  {261, 46},  {262, 39},
        {263, 37},  {264, 40},  {265, 38},  {266, 33},  {267, 34},  {268, 36},  {269, 35},
        {330, 110}, {331, 111}, {332, 106}, {333, 109}, {334, 107}, {340, 16},  {341, 17},
        {344, 16},  {345, 17},
    };
    // Digits and letters keep their number; 290 to 301 give 112 to 123, and keypad 320 to 329 give
    // 96 to 105.
    for (int k = '0'; k <= '9'; ++k) codes[k] = k;
    for (int k = 'A'; k <= 'Z'; ++k) codes[k] = k;
    for (int f = 0; f < 12; ++f) codes[290 + f] = 112 + f;
    for (int k = 0; k < 10; ++k) codes[320 + k] = 96 + k;
    return codes;
}

TEST(Keys, TransKeyMatchesTheTableForEveryKeyNumber) {
    std::map<int, int> codes = expected_codes();
    // Scanning -2 to 400 checks that every number outside the table, negatives included, gives 0.
    for (int key = -2; key <= 400; ++key) {
        int expected = codes.count(key) ? codes[key] : 0;
        EXPECT_EQ(BBGlfwGame::TransKey(key), expected) << "GLFW key " << key;
    }
}

TEST(Keys, KeyToCharForEveryCode) {
    for (int code = 0; code < 512; ++code) {
        // Codes 8, 9, 13 and 27 give themselves, codes 33 to 40 and 45 get 0x10000 added, so 38
        // gives 65574, and 46 gives 127.
        int expected = 0;
        if (code == 8 || code == 9 || code == 13 || code == 27) expected = code;
        if ((code >= 33 && code <= 40) || code == 45) expected = 0x10000 | code;
        if (code == 46) expected = 127;
        EXPECT_EQ(BBGlfwGame::KeyToChar(code), expected) << "code " << code;
    }
}

using Callbacks = StartedHost;

TEST(Keys, KeyCallbackSendsDownUpAndSpecialCharacters) {
    struct Case {
        int key, action;
        std::vector<std::string> events;
    };
    // Log lines read kind then code, with kind 1 down, 2 up and 3 character; actions 1 and 2 both
    // send down plus any special character, and action 0 sends up.
    const Case cases[] = {
        {65, 1, {"key 1 65"}},                             // A: no character from the key
        {259, 1, {"key 1 8", "key 3 8"}},                  // Backspace
        {259, 2, {"key 1 8", "key 3 8"}},                  // and its repeat
        {265, 1, {"key 1 38", "key 3 65574"}},             // Up: 0x10026
        {261, 1, {"key 1 46", "key 3 127"}},               // Delete
        {260, 1, {"key 1 45", "key 3 65581"}},             // Insert: 0x1002D
        {328, 1, {"key 1 104"}},                           // keypad 8
        {335, 1, {}},                                      // keypad Enter
        {344, 0, {"key 2 16"}},                            // right Shift released
        {65, 3, {}},                                       // an action GLFW never sends
    };
    for (const Case& c : cases) {
        // A fresh started host per case keeps each log to that case's events.
        Callbacks cb;
        BBGlfwGame::OnKey(nullptr, c.key, 0, c.action, 0);
        EXPECT_EQ(cb.platform.log, c.events) << "key " << c.key << " action " << c.action;
    }
}

TEST(Keys, CharacterCallbackPassesTheCodePoint) {
    Callbacks cb;
    BBGlfwGame::OnChar(nullptr, 0x1F600);
    EXPECT_EQ(cb.platform.log, (std::vector<std::string>{"key 3 128512"}));
}

TEST(Keys, MouseButtonsAndMovesCarryTheCursorPosition) {
    Callbacks cb;
    // Positions are cut to whole numbers: 12.75 logs as 12.
    cb.platform.cursorX = 12.75;
    cb.platform.cursorY = 40.5;
    BBGlfwGame::OnMouseButton(nullptr, 1, 1, 0);
    BBGlfwGame::OnMouseButton(nullptr, 1, 0, 0);
    BBGlfwGame::OnMouseButton(nullptr, 3, 1, 0);   // a fourth button
    // Neither the fourth button nor -1 logs anything; the move logs kind 6 with button -1 at the
    // callback's own coordinates, 100 and 7, not the stored cursor.
    BBGlfwGame::OnMouseButton(nullptr, -1, 1, 0);
    BBGlfwGame::OnCursorPos(nullptr, 100.9, 7.2);
    EXPECT_EQ(cb.platform.log, (std::vector<std::string>{"mouse 4 1 12 40", "mouse 5 1 12 40", "mouse 6 -1 100 7"}));
}

TEST(Keys, CloseButtonKeepsTheWindowAndSendsTheCloseCodeDownAndUp) {
    Callbacks cb;
    // The close callback asks to keep the window, then sends code 432 down and up.
    BBGlfwGame::OnWindowClose(nullptr);
    EXPECT_EQ(cb.platform.log, (std::vector<std::string>{"keep-open", "key 1 432", "key 2 432"}));
}

TEST(Keys, NothingReachesTheGameBeforeItStarts) {
    FakePlatform platform;
    TestHost host(platform);
    // A delegate is set but the host never started, so both callbacks are dropped.
    host.SetDelegate(new LoggingDelegate(&platform.log));
    BBGlfwGame::OnKey(nullptr, 65, 0, 1, 0);
    BBGlfwGame::OnCursorPos(nullptr, 1, 1);
    EXPECT_TRUE(platform.log.empty());
}

}  // namespace
