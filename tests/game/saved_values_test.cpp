// Any value a saved state or the score server can hold, in every field the game reads, goes
// through the real loader and then through everything that shows, sends or counts it: the title
// page's name, the identity, the score record, the boards, the name entry, the end of a game and
// the saving after it. Run under UBSan, an overflow anywhere stops the test.
#include <climits>
#include <string>

#include "tests/game/fixture.h"

namespace {

std::string utf8(const String& s) { return s.ToUtf8(); }

struct Hostile {
    int value;
    const char* name;  // what the title shows after "Name - "
    const char* id;    // the 17-character identity, or "" for a fresh one
};

const Hostile kCases[] = {
    {INT_MIN, "             ", "47483648147483648"},
    {INT_MIN + 1, "             ", "47483647147483647"},
    {-33, "             ", "00000-33000000-33"},
    {-32, "             ", "00000-32000000-32"},
    {-1, "             ", "000000-10000000-1"},
    {0, "Enter Name   ", ""},
    {1, "!!!!!!!!!!!!!", "00000001000000001"},
    {33, "AAAAAAAAAAAAA", "00000033000000033"},
    {94, "~~~~~~~~~~~~~", "00000094000000094"},
    {95, "\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f", "00000095000000095"},
    {96, "\u0080\u0080\u0080\u0080\u0080\u0080\u0080\u0080\u0080\u0080\u0080\u0080\u0080",
     "00000096000000096"},
    {128, "\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0\u00a0",
     "00000128000000128"},
    {129, "             ", "00000129000000129"},
    {65503, "             ", "00065503000065503"},
    {INT_MAX - 32, "             ", "47483615147483615"},
    {INT_MAX - 31, "             ", "47483616147483616"},
    {INT_MAX, "             ", "47483647147483647"},
};

// A score reply whose every name and score is the given text.
String reply(const std::string& name, const std::string& score) {
    std::string body = "OnlineScores";
    for (int level = 1; level <= 3; ++level) {
        for (int n = 0; n < 5; ++n) body += "{x{" + name + "{" + score + "{y";
        body += "{a{b";
    }
    return String::FromUtf8(body);
}

}  // namespace

class SavedValuesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        give_sounds();
        bb_tova_TOVA_Font = 99;
        bb_tova_TOVA_AllowName = 1;
        bb_tova_TOVA_Levels = 3;
        bb_tova_TOVA_CanSend = 0;  // nothing leaves the test
    }

    // Fills every saved field with v (the game number's slot excepted), saves, clears the
    // tables and loads the text through the real loader.
    void load_state_of(int v) {
        for (int s = 0; s < kSetSaved; ++s) bb_tova_TOVA_Set[s] = v;
        for (int i = 0; i < kNameChars; ++i) bb_tova_TOVA_Username[i] = v;
        bb_tova_TOVA_UserIDA = bb_tova_TOVA_UserIDB = v;
        for (int i = 0; i < kScores; ++i) bb_tova_TOVA_Score[i] = v;
        bb_tova_Save();
        rec.stored = String::FromUtf8(rec.saved);
        for (Array<int>* table : {&bb_tova_TOVA_Set, &bb_tova_TOVA_Score, &bb_tova_TOVA_Username})
            for (int i = 0; i < table->Length(); ++i) (*table)[i] = 0;
        bb_tova_TOVA_UserIDA = bb_tova_TOVA_UserIDB = 0;
        bb_tova_Load();
    }
    void update(void (*screen)(c_MyGame*)) {
        bb_tova_Sprtup = 0;
        bb_tova_ResetDraw();
        screen(game);
    }
};

TEST_F(SavedValuesTest, EveryValueIsShownSentCountedAndSavedAgainUnchanged) {
    for (const Hostile& c : kCases) {
        const int v = c.value;
        SCOPED_TRACE(v);
        bb_tova_SetGameNumber(533);
        load_state_of(v);
        // Stored as read: a valid state keeps every value.
        EXPECT_EQ(bb_tova_TOVA_Username[kNameChars - 1], v);
        EXPECT_EQ(bb_tova_TOVA_Score[20 + kScoreBest], v);
        EXPECT_EQ(bb_tova_TOVA_Set[kSetGamesPlayed], v);

        EXPECT_EQ(utf8(bb_tova_MyName()), c.name);
        std::string id = utf8(bb_tova_MyUserID());
        if (*c.id) EXPECT_EQ(id, c.id);
        else EXPECT_EQ(id.substr(0, 8), "20261212");  // a fresh identity for a date part of 0

        std::string sv = std::to_string(v);
        std::string scores;  // best score and award count of each difficulty
        for (int i = 0; i < 6; ++i) scores += sv + "{";
        EXPECT_EQ(utf8(game_ScoreRecord(0)), id + "{" + c.name + "{0533{0001{0000{" + scores + "TOVA{");
        EXPECT_EQ(bb_tova_Scramble(game_ScoreRecord(0)).Length(), game_ScoreRecord(0).Length());

        // The title page with the name and both boards, the online one from a reply holding the
        // value too, then the name entry stepping the loaded characters.
        game->p_ManageOnline(reply(std::to_string(v), sv));
        EXPECT_EQ(bb_tova_TOVA_OnScore[20], v);
        bb_tova_TOVA_GameMode = 0;
        bb_tova_TOVA_MenuPos[kMenuPage] = 1;
        bb_tova_TOVA_MenuPos[kMenuListLength] = 3;
        for (int mode = 0; mode < 3; ++mode) {
            bb_tova_TOVA_MenuPos[kMenuListCursor] = mode;
            update([](c_MyGame* g) { g->p_MainMenu(); });
            bb_tova_Draw_Scoreboard(400, 300, 0, 0);
        }
        bb_tova_TOVA_MenuPos[kMenuNameCursor] = 3;
        bb_tova_kdis[kNameRepeatTimer] = 0;
        bb_tova_TOVA_Control[kCtlUp] = 1;
        update([](c_MyGame*) { bb_tova_EnterName(0); });
        bb_tova_TOVA_Control[kCtlUp] = 0;

        // A game of each difficulty: the scores to beat, then its end ranks, counts and saves.
        bb_tova_TOVA_CanSend = 0;  // the reply allowed a send again
        for (int type = 1; type <= 3; ++type) {
            bb_tova_TOVA_GameType = type;
            game_plr(kPlrScore) = 5.0f;
            update([](c_MyGame*) { bb_tova_ShowScores(1, 1, 0, 0, 0, 0); });
            game->p_GotoMenu();
        }
        EXPECT_EQ(bb_tova_TOVA_Set[kSetGamesPlayed], WrappingAdd(v, 3));
        std::string saved = rec.saved;
        rec.stored = String::FromUtf8(saved);
        bb_tova_Load();
        bb_tova_Save();
        EXPECT_EQ(rec.saved, saved);
    }
}
