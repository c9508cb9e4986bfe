#include <climits>
#include <string>

#include "tests/framework/fixture.h"

TEST_F(FrameworkTest, NewUserFromAFixedClockAndDate) {
    rec.millis = 0;
    rec.date[0] = 2026;
    rec.date[1] = 3;
    rec.date[2] = 4;
    rec.date[3] = 9;  // before 10 o'clock: 8 digits
    rec.date[4] = 5;
    rec.date[5] = 7;
    bb_tova_TOVA_Username[6] = 12;
    bb_tova_NewUser();

    EXPECT_EQ(bb_tova_TOVA_Seed, 0);
    // 21 warm-up steps from 0, then one draw for the random part.
    EXPECT_EQ(static_cast<unsigned>(bb_random_Seed), 2326606934u);
    EXPECT_EQ(bb_tova_TOVA_UserIDA, 20260304);
    EXPECT_EQ(bb_tova_TOVA_UserIDB, 90507541);
    EXPECT_EQ(bb_tova_MyUserID(), String(u"20260304090507541"));
    EXPECT_EQ(bb_tova_TOVA_Username[0], 46);
    EXPECT_EQ(bb_tova_TOVA_Username[3], 69);
    EXPECT_EQ(bb_tova_TOVA_Username[6], 12);  // the tail is kept
}

TEST_F(FrameworkTest, NamesShownAsThirteenCharacters) {
    bb_tova_NewUser();
    EXPECT_EQ(bb_tova_MyName(), String(u"Enter Name   "));
    for (int i = 0; i < 16; ++i) bb_tova_TOVA_Username[i] = 0;
    EXPECT_EQ(bb_tova_MyName(), String(u"             "));
    const char name[] = "Zara the Bold!!";
    for (int i = 0; i < 15; ++i) bb_tova_TOVA_Username[i] = name[i] - 32;
    EXPECT_EQ(bb_tova_MyName(), String(u"Zara the Bold"));
}

TEST_F(FrameworkTest, NameCharactersOutsideTheFontShowAsSpacesAsTheNameEntryShowsThem) {
    const struct {
        int stored;
        char16_t shown;
    } cases[] = {
        {0, u' '},   {1, u'!'},     {94, u'~'}, {95, 0x7F},  {128, 0xA0},
        {129, u' '}, {65503, u' '}, {-1, u' '}, {-32, u' '}, {INT_MIN, u' '},
        {INT_MAX - 32, u' '}, {INT_MAX - 31, u' '}, {INT_MAX, u' '},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        for (int i = 0; i < 16; ++i) bb_tova_TOVA_Username[i] = i < 3 ? "Zed"[i] - 32 : 0;
        bb_tova_TOVA_Username[3] = c.stored;
        std::u16string expected = u"Zed" + std::u16string(1, c.shown) + u"         ";
        EXPECT_EQ(bb_tova_MyName(), String(expected.data(), 13));
    }
}

TEST_F(FrameworkTest, ScrambleKnownAnswers) {
    bb_tova_SetGameNumber(-533);
    EXPECT_EQ(bb_tova_TOVA_GameNum, 533);
    EXPECT_EQ(bb_tova_TOVA_Scramble[0], 61);  // ('P' + 0 + 533) mod 92 with the default keyword
    EXPECT_EQ(bb_tova_TOVA_Scramble[3], 0);
    // '|' and '~' scramble as spaces; entry 3 is 0, so positions 2 and 3 come out alike.
    EXPECT_EQ(bb_tova_Scramble(String(u"Hi|~")), String(u")=GG"));
    // The offset keeps accumulating while the table index wraps after 64.
    std::u16string as(70, u'A');
    String a70(as.data(), 70);
    EXPECT_EQ(bb_tova_Scramble(a70).Slice(60, 70), String(u"(Y7W8+\"\"&{"));
    EXPECT_EQ(bb_tova_Scramble(String()), String());
}

TEST_F(FrameworkTest, ScrambleWithoutATableOnlyBlanksForeignCharacters) {
    bb_tova_SetKeyword(String(u"Secret"));  // game number still 0: the table stays zero
    EXPECT_EQ(bb_tova_TOVA_Scramble[0], 0);
    const char16_t text[] = {u'a', u'{', u'|', u'}', 0x7F, 0x1F, 0x20AC, u'Z'};
    EXPECT_EQ(bb_tova_Scramble(String(text, 8)), String(u"a{     Z"));
    bb_tova_SetKeyword(String());
    bb_tova_SetGameNumber(7);
    EXPECT_EQ(bb_tova_TOVA_Scramble[5], 0);  // an empty keyword leaves the table as it was
}
