#include "tests/framework/screen_fixture.h"

using namespace screen_keys;

namespace {

class CreditsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        bb_tova_TOVA_OptCred = 2;
    }
    void page() { update([] { bb_tova_Credits(0); }); }
    static String s(const char16_t* text) {
        return String(text, static_cast<int>(std::char_traits<char16_t>::length(text)));
    }
    static std::string cred(int i) { return bb_tova_TOVA_Cred[i].ToUtf8(); }
};

}  // namespace

TEST_F(CreditsTest, InsertingAtARowMovesTheLaterCardsUp) {
    bb_tova_AddCredit(s(u"one"), String(), String(), String(), String());
    bb_tova_AddCredit(s(u"two"), String(), String(), String(), s(u"two-4"));
    bb_tova_AddCredit(s(u"new"), String(), String(), String(), s(u"new-4"), 0);
    EXPECT_EQ(bb_tova_TOVA_Creds, 15);
    EXPECT_EQ(cred(0), "new");
    EXPECT_EQ(cred(4), "new-4");
    EXPECT_EQ(cred(5), "one");
    EXPECT_EQ(cred(10), "two");
    EXPECT_EQ(cred(14), "two-4");
}

TEST_F(CreditsTest, AFullTableTakesNoMoreCards) {
    for (int i = 0; i < 204; ++i)
        bb_tova_AddCredit(s(u"x"), String(), String(), String(), String());
    EXPECT_EQ(bb_tova_TOVA_Creds, 1020);
    bb_tova_AddCredit(s(u"y"), String(), String(), String(), String(), 3);
    bb_tova_AddCredit(s(u"y"), String(), String(), String(), String());
    EXPECT_EQ(bb_tova_TOVA_Creds, 1020);
    EXPECT_EQ(cred(15), "x");
}

TEST_F(CreditsTest, CardsCycleThroughTheTableAndADirectionSpeedsThemUp) {
    bb_tova_DefaultCredits();
    bb_tova_AddCredit(String(), String(), String(), String(),
                      String());  // the game's closing empty card
    ASSERT_EQ(bb_tova_TOVA_Creds, 65);
    std::vector<int> shown;
    std::vector<int> lengths;
    int since = 0;
    for (int u = 0; u < 271 + 360 * 11; ++u) {
        int before = bb_tova_TOVA_CredTickB;
        page();
        ++since;
        if (bb_tova_TOVA_CredTickB != before) {
            shown.push_back(bb_tova_TOVA_CredTickB);
            lengths.push_back(since);
            since = 0;
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 0}));
    EXPECT_EQ(lengths[0], 271);
    EXPECT_EQ(lengths[1], 360);
    hold({down});
    for (int u = 0; u < 72; ++u) page();
    EXPECT_EQ(bb_tova_TOVA_CredTickB, 5);
    // The heading list still passes the empty card's heading: the list wraps at the end.
    bb_tova_TOVA_CredTickB = 55;
    page();
    EXPECT_EQ(text_in(0, 600 - 192 - 6, 300, 600 - 192 + 6), "Thanksto");
    EXPECT_EQ(text_in(0, 600 - 192 + 12 * 2 - 6, 300, 600 - 192 + 12 * 2 + 6), "Agameby");
}

TEST_F(CreditsTest, APressThatOpenedThePageClosesItOnlyAfterARelease) {
    bb_tova_DefaultCredits();
    bb_tova_LockKeys();  // as the title menu opens it
    press_pointer(100, 100);
    page();
    page();
    EXPECT_EQ(bb_tova_TOVA_OptCred, 2);
    release_pointer();
    page();
    sounds();
    press_pointer(100, 100);
    page();
    EXPECT_EQ(bb_tova_TOVA_OptCred, 0);
    EXPECT_EQ(sounds(), std::vector<int>{99});
    EXPECT_TRUE(rec.saved.empty());
}

TEST_F(CreditsTest, CornerShowsGamesPlayedAndTheDeviceSize) {
    bb_tova_DefaultCredits();
    bb_tova_TOVA_Set[tova_set_games_played] = 7;
    bb_tova_RealW = 1280;
    bb_tova_RealH = 720;
    page();
    EXPECT_EQ(text_in(600, 5, 800, 25), "Plays:7");
    EXPECT_EQ(text_in(600, 30, 800, 45), "1280:720");
}

TEST_F(CreditsTest, AnEmptyTableDrawsWithoutCards) {
    page();
    EXPECT_EQ(bb_tova_TOVA_CredTickB, 0);
}
