/*
 * Tests how bb_tova_Save writes settings, name, user identity and scores as one text of
 * '|'-separated integers, with checksums over the settings, the identity and blocks of scores. It
 * also tests how bb_tova_Load reads that text back and recovers from damage. SavedState builds a
 * known state for game 533. reload saves, lets a test edit the split fields, wipes the tables and
 * loads the rejoined text, so each check sees only what loading restored. rec.keptUnreadable
 * counts texts the load did not take whole and kept aside. The last two tests cover bb_tova_SetSet
 * and bb_tova_SetDefaults on the plain framework fixture.
 */
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/framework/fixture.h"

using namespace std::string_literals;

namespace {

// Splits on each '|' and keeps empty parts, so n bars give n + 1 parts and a text ending in '|'
// ends with an empty part.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '|')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Puts a '|' between parts, so join(split(t)) gives back t for any text.
std::string join(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? "|" : "") + parts[i];
    return text;
}

class SavedState : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // With game 533 the settings checksum is taken modulo 1533, and the number is also written
        // into its own settings slot.
        bb_tova_SetGameNumber(533);
        bb_tova_SetDefaults();
        bb_tova_TOVA_Set[kSetGamesPlayed] = 3;
        bb_tova_TOVA_Set[7] = 1500;
        bb_tova_TOVA_Set[100] = -12;
        const char name[] = "Name";
        // Names are stored as character codes less 32 and padded with 0, so 'N' becomes 46, the
        // value of the first name field.
        for (int i = 0; i < kNameChars; ++i) bb_tova_TOVA_Username[i] = i < 4 ? name[i] - 32 : 0;
        bb_tova_TOVA_UserIDA = 20261212;
        bb_tova_TOVA_UserIDB = 190507123;
        bb_tova_TOVA_Score[0] = 100;
    }

    // Saves, lets `edit` change the fields, clears the tables and loads the result; counts the
    // host's copies of the file anew.
    void reload(const std::function<void(std::vector<std::string>&)>& edit) {
        bb_tova_Save();
        // rec.saved is the text the save wrote. Edits work on its fields, and the rejoined text
        // becomes what the next load finds.
        std::vector<std::string> fields = split(rec.saved);
        edit(fields);
        rec.stored = String::FromUtf8(join(fields));
        // Wiping to values a load would not leave shows what it restored. A score still at -1 was
        // never read, while a block reset by the load reads 0.
        for (int i = 0; i < 256; ++i) bb_tova_TOVA_Set[i] = 0;
        for (int i = 0; i < kNameChars; ++i) bb_tova_TOVA_Username[i] = 0;
        bb_tova_TOVA_UserIDA = bb_tova_TOVA_UserIDB = 0;
        for (int i = 0; i < kScores; ++i) bb_tova_TOVA_Score[i] = -1;
        // Zeroing the counter makes each reload's count its own.
        rec.keptUnreadable = 0;
        bb_tova_Load();
    }
};

}  // namespace

TEST_F(SavedState, KnownAnswerLayoutAndChecksums) {
    bb_tova_Save();
    std::vector<std::string> f = split(rec.saved);
    ASSERT_EQ(f.size(), kSavedFields + 1u);  // and the empty part after the final "|"
    EXPECT_EQ(f[kFieldHeader], "TOVA_v2.0");
    // The music slot holds its default of 7.
    EXPECT_EQ(f[kFieldSettings + kSetMusic], "7");
    EXPECT_EQ(f[kFieldSettings + kSetGameNumber], "533");  // the slot takes the game number
    EXPECT_EQ(f[kFieldSettings + 100], "-12");
    EXPECT_EQ(f[kFieldSettingsChecksum], "507");  // running sum modulo 1533
    EXPECT_EQ(f[kFieldName], "46");
    EXPECT_EQ(f[kFieldUserIDA], "20261212");
    EXPECT_EQ(f[kFieldUserChecksum], "1021");
    EXPECT_EQ(f[kFieldScores], "100");
    EXPECT_EQ(f[tova_BlockChecksumField(0)], "4188");  // modulo 13496
    EXPECT_EQ(f[tova_BlockChecksumField(1)], "5112");
    EXPECT_EQ(f[tova_ScoreField(kScores - 1)], "0");  // no checksum after the last 16 scores
    EXPECT_EQ(f[kSavedFields], "");
}

// Each number is written as "%i" writes it and reads back as it was, extremes included, and the
// loaded tables save to the same text again.
TEST_F(SavedState, EveryNumberIsWrittenAsPrintfWritesItAndReadsBack) {
    // The extremes are drawn first and random values after, so every run covers both int limits
    // and the digit counts around them.
    const int extremes[] = {0,       -1,          1,           9,          -10,       INT_MIN,
                            INT_MAX, INT_MIN + 1, INT_MAX - 1, 1000000000, -999999999};
    std::mt19937 random(533);
    int drawn = 0;
    auto next = [&] {
        if (drawn < static_cast<int>(std::size(extremes))) return extremes[drawn++];
        int shift = static_cast<int>(random() % 10) * 3;  // short numbers as often as long ones
        // Shifting by 0 to 27 bits spreads the values over short and long texts.
        return static_cast<int>(random()) >> shift;
    };
    for (int s = 0; s < kSetSaved; ++s) bb_tova_TOVA_Set[s] = next();
    bb_tova_TOVA_Set[kSetOverscan] = bb_tova_TOVA_Set[kSetScreenshot] = 0;  // loading clears them
    for (int i = 0; i < kNameChars; ++i) bb_tova_TOVA_Username[i] = next();
    bb_tova_TOVA_UserIDA = INT_MIN;
    bb_tova_TOVA_UserIDB = INT_MAX;
    for (int i = 0; i < kScores; ++i) bb_tova_TOVA_Score[i] = next();
    bb_tova_Save();
    const std::string first = rec.saved;

    std::vector<std::string> f = split(first);
    ASSERT_EQ(f.size(), kSavedFields + 1u);
    auto printed = [](int value) {
        char text[16];
        std::snprintf(text, sizeof text, "%i", value);
        return std::string(text);
    };
    // Each field, checksums included, must equal the %i text of the number it parses to. That
    // rules out leading zeros, plus signs and spaces.
    for (int i = kFieldSettings; i < kSavedFields; ++i) {
        ASSERT_EQ(f[i], printed(static_cast<int>(std::strtol(f[i].c_str(), nullptr, 10)))) << i;
    }
    for (int s = 0; s < kSetSaved; ++s)
        ASSERT_EQ(f[kFieldSettings + s], printed(bb_tova_TOVA_Set[s])) << s;
    for (int i = 0; i < kNameChars; ++i)
        ASSERT_EQ(f[kFieldName + i], printed(bb_tova_TOVA_Username[i])) << i;
    EXPECT_EQ(f[kFieldUserIDA], "-2147483648");
    EXPECT_EQ(f[kFieldUserIDB], "2147483647");
    for (int i = 0; i < kScores; ++i) ASSERT_EQ(f[tova_ScoreField(i)], printed(bb_tova_TOVA_Score[i])) << i;

    // The tables are copied now because reload wipes them.
    std::vector<int> set(&bb_tova_TOVA_Set[0], &bb_tova_TOVA_Set[0] + kSetSaved);
    std::vector<int> scores(&bb_tova_TOVA_Score[0], &bb_tova_TOVA_Score[0] + kScores);
    reload([](auto&) {});
    EXPECT_EQ(std::vector<int>(&bb_tova_TOVA_Set[0], &bb_tova_TOVA_Set[0] + kSetSaved), set);
    EXPECT_EQ(std::vector<int>(&bb_tova_TOVA_Score[0], &bb_tova_TOVA_Score[0] + kScores), scores);
    EXPECT_EQ(bb_tova_TOVA_UserIDA, INT_MIN);
    EXPECT_EQ(bb_tova_TOVA_UserIDB, INT_MAX);
    EXPECT_EQ(rec.keptUnreadable, 0);
    bb_tova_Save();
    // A save after the load must match the first text character for character.
    EXPECT_EQ(rec.saved, first);
}

TEST_F(SavedState, NegativeSumsKeepTheirSign) {
    // With every saved slot at zero, only slot 3 and the game-number slot enter the running sum.
    for (int i = 0; i < kSetSaved; ++i) bb_tova_TOVA_Set[i] = 0;
    bb_tova_TOVA_GameNum = 533;
    bb_tova_TOVA_Set[3] = -1600;  // slot 6 adds 533 later: -1600 % 1533 = -67, then 466
    bb_tova_Save();
    EXPECT_EQ(split(rec.saved)[kFieldSettingsChecksum], "466");
}

TEST_F(SavedState, SaveThenLoadRestoresEverything) {
    bb_tova_TOVA_Set[kSetOverscan] = 4;
    bb_tova_TOVA_Set[kSetDebug] = 1;
    bb_tova_TOVA_Set[kSetScreenshot] = 1;
    bb_tova_TOVA_Set[200] = 77;
    bb_tova_TOVA_Set[201] = 55;  // not saved
    bb_tova_TOVA_Username[14] = 9;
    // Scores far down the table and negative ones come back as well.
    bb_tova_TOVA_Score[9999] = 31;
    bb_tova_TOVA_Score[20 * 3 + 2] = -5;
    reload([](std::vector<std::string>&) {});

    EXPECT_EQ(bb_tova_TOVA_Set[kSetGamesPlayed], 3);
    EXPECT_EQ(bb_tova_TOVA_Set[kSetGameNumber], 533);
    EXPECT_EQ(bb_tova_TOVA_Set[100], -12);
    EXPECT_EQ(bb_tova_TOVA_Set[200], 77);
    // Slot 201 lies past the saved settings, so the wipe's 0 stays.
    EXPECT_EQ(bb_tova_TOVA_Set[201], 0);
    EXPECT_EQ(bb_tova_TOVA_Set[kSetOverscan], 0);
    EXPECT_EQ(bb_tova_TOVA_Set[kSetScreenshot], 0);
    // Loading copies the debug slot into bb_tova_TOVA_DebugMode, while the screenshot slot and
    // flag both end at 0.
    EXPECT_EQ(bb_tova_TOVA_DebugMode, 1);
    EXPECT_EQ(bb_tova_TOVA_ScreenshotMode, 0);
    EXPECT_EQ(bb_tova_TOVA_Username[14], 9);
    EXPECT_EQ(bb_tova_TOVA_UserIDA, 20261212);
    EXPECT_EQ(bb_tova_TOVA_UserIDB, 190507123);
    EXPECT_EQ(bb_tova_TOVA_Score[0], 100);
    EXPECT_EQ(bb_tova_TOVA_Score[62], -5);
    EXPECT_EQ(bb_tova_TOVA_Score[9999], 31);
    EXPECT_EQ(rec.keptUnreadable, 0);  // the switches that loading clears are no damage
}

TEST_F(SavedState, NoSavedStateGivesDefaultsAndANewUser) {
    // The clock is pinned before loading because the new identity below is compared exactly.
    rec.millis = 0;
    // An empty stored String means no saved state.
    rec.stored = String();
    bb_tova_Load();
    EXPECT_EQ(bb_tova_TOVA_Set[0], 7);
    EXPECT_EQ(bb_tova_TOVA_Set[11], 1);
    EXPECT_EQ(bb_tova_TOVA_Set[kSetGamesPlayed], 3);  // untouched by the defaults
    EXPECT_EQ(bb_tova_MyName(), String(u"Enter Name   "));
    EXPECT_EQ(bb_tova_TOVA_UserIDA, 20261212);
    EXPECT_EQ(bb_tova_TOVA_UserIDB, 190507541);
    EXPECT_EQ(rec.keptUnreadable, 0);  // nothing to keep
}

// One corruption per row and what survives it; the file is kept every time, before any save.
TEST_F(SavedState, CorruptionsAndTheirRecovery) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> edit;
        int gamesPlayed;  // settings slot 5 after loading
        int musicLevel;   // settings slot 0 after loading (7 = default)
        int idb;          // 190507123 = kept, 0 = a new identity
        int score0, score32;
    };
    rec.millis = 1000;
    // The columns give games played, music level, IDB, and scores 0 and 32 after loading. A bad
    // header loses it all: defaults, a new identity, and scores left at the wiped -1. A bad
    // settings checksum resets only the default slots, so games played keeps its read 3 while
    // music returns to 7.
    const Case cases[] = {
        {"bad header", [](auto& f) { f[kFieldHeader] = "TOVA_v1.0"s; }, 0, 7, 0, -1, -1},
        {"bad settings checksum", [](auto& f) { f[kFieldSettingsChecksum] = "1"s; }, 3, 7, 190507123, 100, 0},
        {"wrong game number",
         [](auto& f) {
             // Raising the game number by 1 and the checksum by 1 to match, 507 to 508, keeps the
             // settings sum valid. The game number alone then causes the new identity and the
             // unread scores.
             f[kFieldSettings + kSetGameNumber] = "534"s;
             f[kFieldSettingsChecksum] = "508"s;
         },
         3, 7, 0, -1, -1},
        {"bad user checksum", [](auto& f) { f[kFieldUserChecksum] = "1"s; }, 3, 2, 0, 100, 0},
        {"IDA 0",
         [](auto& f) {
             // With its checksum changed as well, an IDA of 0 still ends in a new identity while
             // the settings and scores load.
             f[kFieldUserIDA] = "0"s;
             f[kFieldUserChecksum] = "1470"s;
         },
         3, 2, 0, 100, 0},
        {"bad score block", [](auto& f) { f[tova_BlockChecksumField(0)] = "4189"s; }, 3, 2, 190507123, 0, 0},
        {"cut after the identity", [](auto& f) { f.resize(kFieldScores); }, 3, 2, 190507123, -1, -1},
        {"cut inside block 1", [](auto& f) { f.resize(tova_ScoreField(37)); }, 3, 2, 190507123, 100, 0},
        {"unreadable numbers",
         [](auto& f) {
             // Games played ends at 0 and the unreadable checksum fails, so the settings fall back
             // to defaults. The identity and scores, checked separately, still load.
             f[kFieldSettings + kSetGamesPlayed] = "x"s;
             f[kFieldSettingsChecksum] = "x"s;
         },
         0, 7, 190507123, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets the state again, since the previous case's load replaced it.
        bb_tova_TOVA_Set[kSetMusic] = 2;
        bb_tova_TOVA_Set[kSetGamesPlayed] = 3;
        bb_tova_TOVA_UserIDA = 20261212;
        bb_tova_TOVA_UserIDB = 190507123;
        bb_tova_TOVA_Username[5] = 33;
        bb_tova_TOVA_Score[0] = 100;
        bb_tova_TOVA_Score[32] = 0;
        reload(c.edit);
        EXPECT_EQ(rec.keptUnreadable, 1);
        EXPECT_EQ(bb_tova_TOVA_Set[kSetGamesPlayed], c.gamesPlayed);
        EXPECT_EQ(bb_tova_TOVA_Set[kSetMusic], c.musicLevel);
        if (c.idb) {
            EXPECT_EQ(bb_tova_TOVA_UserIDB, c.idb);
        } else {
            EXPECT_EQ(bb_tova_TOVA_UserIDA, 20261212);  // made from the recorder's date
            EXPECT_NE(bb_tova_TOVA_UserIDB, 190507123);
        }
        // A bad block 0 resets its scores to 0. A text cut inside block 1 keeps block 0 and ends
        // with score 32 at 0.
        EXPECT_EQ(bb_tova_TOVA_Score[0], c.score0);
        EXPECT_EQ(bb_tova_TOVA_Score[32], c.score32);
        EXPECT_EQ(bb_tova_TOVA_Username[0], 46);  // "Name" either way
    }
}

// Damage that restoring does not show still makes the text one not taken whole; a text as a save
// writes it, and an empty one, is not kept.
TEST_F(SavedState, OnlyATextTakenWholeIsNotKept) {
    bb_tova_TOVA_Score[kScores - 1] = 31;  // checked by no checksum
    // Each edit leaves a text that loads to plausible tables yet differs from one a save would
    // write: '00' or '+0' for 0, a value past the int range, or one field too many. Each must
    // still be kept.
    const std::pair<const char*, std::function<void(std::vector<std::string>&)>> damaged[] = {
        {"not a saved state", [](auto& f) { f = {"\x7f" "ELF\x02\x01"s}; }},
        {"the header and one setting", [](auto& f) { f.resize(kFieldSettings + 1); }},
        {"cut inside the settings", [](auto& f) { f.resize(kFieldSettings + 99); }},
        {"the last score cut short", [](auto& f) {
             f.pop_back();
             f.back() = "3"s;
         }},
        {"the final bar lost", [](auto& f) { f.pop_back(); }},
        {"an unchecked score with a leading zero", [](auto& f) { f[tova_ScoreField(kScores - 1)] = "00"s; }},
        {"a score with a plus sign", [](auto& f) { f[tova_ScoreField(9986)] = "+0"s; }},
        {"a score past the int range", [](auto& f) { f[tova_ScoreField(9986)] = "2147483648"s; }},
        {"an empty field", [](auto& f) { f[tova_ScoreField(9986)] = ""s; }},
        {"a field more", [](auto& f) { f.insert(f.end() - 1, "0"s); }},
        {"text after the final bar", [](auto& f) { f.back() = "\n"s; }},
    };
    for (const auto& [what, edit] : damaged) {
        SCOPED_TRACE(what);
        reload(edit);
        EXPECT_EQ(rec.keptUnreadable, 1);
    }

    reload([](auto&) {});
    EXPECT_EQ(rec.keptUnreadable, 0);
    rec.stored = String();
    bb_tova_Load();
    EXPECT_EQ(rec.keptUnreadable, 0);
}

TEST_F(SavedState, AnotherGamesStateStartsWithScreenshotModeOffAndSavesStably) {
    bb_tova_TOVA_Set[kSetScreenshot] = 33;
    // Saving under game 534 and loading as 533 takes the wrong-game path, which clears the
    // screenshot slot and flag.
    bb_tova_TOVA_GameNum = 534;
    bb_tova_Save();
    rec.stored = String::FromUtf8(rec.saved);
    bb_tova_TOVA_GameNum = 533;
    bb_tova_TOVA_ScreenshotMode = 1;
    bb_tova_Load();
    EXPECT_EQ(bb_tova_TOVA_Set[kSetScreenshot], 0);
    EXPECT_EQ(bb_tova_TOVA_ScreenshotMode, 0);

    bb_tova_Save();
    const std::string first = rec.saved;
    rec.stored = String::FromUtf8(first);
    bb_tova_Load();
    // Loading then saving must write the same text again, so that round trip changes nothing.
    bb_tova_Save();
    EXPECT_EQ(rec.saved, first);
}

TEST_F(SavedState, FreshIdentityKeepsTheNameTailThatWasRead) {
    // A bad user checksum gives a fresh identity, yet name field 5 keeps its read value of 33
    // beside the first field's 46.
    reload([](auto& f) {
        f[kFieldName + 5] = "33"s;
        f[kFieldUserChecksum] = "1"s;
    });
    EXPECT_EQ(bb_tova_TOVA_Username[5], 33);
    EXPECT_EQ(bb_tova_TOVA_Username[0], 46);
}

TEST_F(SavedState, OutOfRangeNumbersReadWithoutOverflow) {
    // Twenty digits overflow int in both directions, and the load clamps them to the int limits.
    reload([](auto& f) {
        f[kFieldSettings + 100] = "99999999999999999999"s;
        f[kFieldSettings + 101] = "-99999999999999999999"s;
    });
    // The settings checksum no longer matches, so only the default slots reset.
    EXPECT_EQ(bb_tova_TOVA_Set[100], INT_MAX);
    EXPECT_EQ(bb_tova_TOVA_Set[101], INT_MIN);
}

TEST_F(SavedState, ExtremeGameNumbersStillSaveAndLoad) {
    for (int g : {INT_MAX, -1000, 2000000000}) {
        SCOPED_TRACE(g);
        bb_tova_TOVA_GameNum = g;  // moduli of 0 or past the int range
        reload([](auto&) {});
        // Each game number returns through its settings slot, and the scores still load.
        EXPECT_EQ(bb_tova_TOVA_Set[kSetGameNumber], g);
        EXPECT_EQ(bb_tova_TOVA_Score[0], 100);
    }
}

TEST_F(FrameworkTest, SetSetReadsWritesAndRefusesOutsideItsSlots) {
    EXPECT_EQ(bb_tova_SetSet(4, 9), 9);
    // -3717 reads without writing: the call returns the stored 9 and the slot keeps it.
    EXPECT_EQ(bb_tova_SetSet(4, -3717), 9);
    EXPECT_EQ(bb_tova_TOVA_Set[4], 9);
    // Indexes 250 and -1 are refused: both calls return 0 and slot 250 stays 0.
    EXPECT_EQ(bb_tova_SetSet(250, 3), 0);
    EXPECT_EQ(bb_tova_SetSet(-1, 3), 0);
    EXPECT_EQ(bb_tova_TOVA_Set[250], 0);
}

TEST_F(FrameworkTest, DefaultsForTheDesktopAndTheConsole) {
    bb_tova_TOVA_Set[21] = 3;
    bb_tova_TOVA_Set[22] = 1;
    bb_tova_SetDefaults();
    EXPECT_EQ(bb_tova_TOVA_Set[0], 7);
    EXPECT_EQ(bb_tova_TOVA_Set[1], 7);
    EXPECT_EQ(bb_tova_TOVA_Set[11], 1);
    EXPECT_EQ(bb_tova_TOVA_Set[12], 1);
    EXPECT_EQ(bb_tova_TOVA_Set[21], 0);
    EXPECT_EQ(bb_tova_TOVA_Set[22], 0);

    bb_tova_SetOUYA(1);
    // The same SetDefaults gives other values once bb_tova_SetOUYA(1) has run. Afterwards HasQuit
    // reads 1 and mouse control is off.
    bb_tova_SetDefaults();
    EXPECT_EQ(bb_tova_TOVA_Set[11], 0);
    EXPECT_EQ(bb_tova_TOVA_Set[21], 5);
    EXPECT_EQ(bb_tova_HasQuit, 1);
    EXPECT_EQ(bb_tova_TOVA_AllowMouseControl, 0);
}
