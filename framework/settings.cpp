// The settings table, and the saved-state string built from the tables and restored into them
// (its layout: the kField constants in framework/tova.h).
//
// Checksums wrap like signed 32-bit sums and reduce by the remainder of signed division.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/backend.h"
#include "framework/tova.h"
#include "framework/tova_math.h"

namespace {

const char16_t kHeader[] = u"TOVA_v2.0";
constexpr int kSavedNumbers = kSavedFields - kFieldSettings;  // every field after the header

int settings_modulus() { return WrappingAdd(bb_tova_TOVA_GameNum, 1000); }
int scores_modulus() {
    return static_cast<int>(static_cast<uint32_t>(bb_tova_TOVA_GameNum) * 23u + 1237u);
}

// c + value reduced by m; the score checksum also adds the score's number and the game number.
int sum(int c, int value, int m) { return tova_rem(WrappingAdd(c, value), m); }
int score_sum(int c, int i, int score) {
    return sum(c, WrappingAdd(WrappingAdd(score, i + 1), bb_tova_TOVA_GameNum), scores_modulus());
}

// The saved-state text: the header, then each number, each item followed by "|". The numbers are
// written straight into one buffer, grown when a number might not fit: no formatting call or
// string per number, and no clearing of room that is written anyway.
class Writer {
public:
    explicit Writer(const char16_t* start) : units_(std::make_unique_for_overwrite<char16_t[]>(room_)) {
        while (*start != 0) units_[length_++] = *start++;
        units_[length_++] = u'|';
    }
    void number(int value) {
        if (room_ - length_ < String::kIntUnits + 1) grow();
        length_ += String::FormatInt(value, &units_[length_]);
        units_[length_++] = u'|';
    }
    String text() const { return String(units_.get(), length_); }

private:
    void grow() {
        room_ *= 2;
        auto bigger = std::make_unique_for_overwrite<char16_t[]>(room_);
        std::copy_n(units_.get(), length_, bigger.get());
        units_ = std::move(bigger);
    }
    int room_ = kSavedNumbers * 4;  // numbers of up to three digits need no growing
    int length_ = 0;
    std::unique_ptr<char16_t[]> units_;
};

// The fields of a saved-state text, found once and read in place; a field past the end is absent.
class Fields {
public:
    explicit Fields(const String& text) : text_(text) {
        const char16_t* units = text.Data();
        int length = text.Length();
        ends_.reserve(std::count(units, units + length, u'|') + 1);
        for (int i = 0; i < length; ++i) {
            if (units[i] == u'|') ends_.push_back(i);
        }
        ends_.push_back(length);
    }
    int count() const { return static_cast<int>(ends_.size()); }
    bool present(int f) const { return f < count(); }
    int number(int f) const { return String::UnitsToInt(text_.Data() + begin(f), ends_[f] - begin(f)); }
    bool is(int f, std::u16string_view expected) const { return view(f) == expected; }
    // Whether the field is its number as a save writes it: no plus sign, spaces, leading zeros,
    // other characters or digits past the int range.
    bool written_as_saved(int f) const {
        char16_t units[String::kIntUnits];
        return is(f, std::u16string_view(units, String::FormatInt(number(f), units)));
    }

private:
    int begin(int f) const { return f == 0 ? 0 : ends_[f - 1] + 1; }
    std::u16string_view view(int f) const {
        return {text_.Data() + begin(f), static_cast<size_t>(ends_[f] - begin(f))};
    }
    String text_;
    std::vector<int> ends_;  // where each field ends: at its "|", the last at the end of the text
};

// Whether the text has every field of a saved state, each number as a save writes it, and nothing
// after the last "|".
bool complete(const Fields& fields) {
    if (fields.count() != kSavedFields + 1 || !fields.is(kSavedFields, u"")) return false;
    for (int f = kFieldSettings; f < kSavedFields; ++f) {
        if (!fields.written_as_saved(f)) return false;
    }
    return true;
}

// The settings and their checksum; false when the checksum failed.
bool restore_settings(const Fields& fields) {
    int c = 0;
    for (int s = 0; s < kSetSaved; ++s) {
        if (!fields.present(kFieldSettings + s)) continue;
        bb_tova_TOVA_Set[s] = fields.number(kFieldSettings + s);
        c = sum(c, bb_tova_TOVA_Set[s], settings_modulus());
    }
    const int f = kFieldSettingsChecksum;
    if (!fields.present(f) || fields.number(f) == c) return true;
    bb_tova_SetDefaults();
    return false;
}

// The name, the identity and their checksum; false when the player got a fresh identity instead.
bool restore_user(const Fields& fields) {
    int c = 0;
    for (int i = 0; i < kNameChars; ++i) {
        if (!fields.present(kFieldName + i)) continue;
        bb_tova_TOVA_Username[i] = fields.number(kFieldName + i);
        c = sum(c, bb_tova_TOVA_Username[i], settings_modulus());
    }
    if (fields.present(kFieldUserIDA)) {
        bb_tova_TOVA_UserIDA = fields.number(kFieldUserIDA);
        c = sum(c, bb_tova_TOVA_UserIDA, settings_modulus());
        if (fields.present(kFieldUserIDB)) {
            bb_tova_TOVA_UserIDB = fields.number(kFieldUserIDB);
            c = sum(c, bb_tova_TOVA_UserIDB, settings_modulus());
        }
    }
    const int f = kFieldUserChecksum;
    bool kept = (!fields.present(f) || fields.number(f) == c) && bb_tova_TOVA_UserIDA != 0;
    if (!kept) bb_tova_NewUser();
    return kept;
}

// Overscan only on the console; screenshot mode always starts off; the frame-rate display as saved.
void settle_switches() {
    if (bb_tova_isOuya == 0 && bb_tova_TOVA_Set[kSetOverscan] > 0)
        bb_tova_TOVA_Set[kSetOverscan] = 0;
    bb_tova_TOVA_ScreenshotMode = 0;
    bb_tova_TOVA_Set[kSetScreenshot] = 0;
    bb_tova_TOVA_DebugMode = bb_tova_TOVA_Set[kSetDebug];
}

// The scores; a block whose checksum fails is cleared, and the result is false.
bool restore_scores(const Fields& fields) {
    int* scores = bb_tova_TOVA_Score.Data();
    int c = 0;
    bool kept = true;
    for (int i = 0; i < kScores; ++i) {
        if (fields.present(tova_ScoreField(i))) scores[i] = fields.number(tova_ScoreField(i));
        c = score_sum(c, i, scores[i]);
        if (i % kScoresPerChecksum != kScoresPerChecksum - 1) continue;
        const int block = i / kScoresPerChecksum;
        // A missing checksum checks nothing and keeps the sum going; no later field is present.
        if (!fields.present(tova_BlockChecksumField(block))) continue;
        if (fields.number(tova_BlockChecksumField(block)) != c) {
            std::fill_n(&scores[block * kScoresPerChecksum], kScoresPerChecksum, 0);
            kept = false;
        }
        c = 0;
    }
    return kept;
}

}  // namespace

int bb_tova_SetSet(int slot, int value) {
    if (slot < 0 || slot >= kSetUsable) return 0;
    if (value == kSetRead) return bb_tova_TOVA_Set[slot];
    bb_tova_TOVA_Set[slot] = value;
    return value;
}

int bb_tova_SetDefaults() {
    Array<int>& set = bb_tova_TOVA_Set;
    set[kSetMusic] = 7;
    set[kSetEffects] = 7;
    bool ouya = bb_tova_isOuya == 1;
    set[kSetInvertStick0] = ouya ? 0 : 1;
    set[kSetInvertStick1] = ouya ? 0 : 1;
    set[kSetOverscan] = ouya ? 5 : 0;
    set[kSetDebug] = 0;
    return 0;
}

float tova_MusicVolume() {
    int& music = bb_tova_TOVA_Set[kSetMusic];
    music = tova_clamp(music, 0, 10);
    return music * 0.0999f;
}

int bb_tova_SetOUYA(int on) {
    bb_tova_isOuya = on;
    if (on == 1) {
        bb_tova_HasQuit = 1;
        bb_tova_TOVA_AllowMouseControl = 0;
    }
    return 0;
}

int bb_tova_AllowName(int on) {
    bb_tova_TOVA_AllowName = on;
    return 0;
}

String tova_SavedState() {
    bb_tova_TOVA_Set[kSetGameNumber] = bb_tova_TOVA_GameNum;
    Writer out(kHeader);
    int c = 0;
    for (int s = 0; s < kSetSaved; ++s) {
        out.number(bb_tova_TOVA_Set[s]);
        c = sum(c, bb_tova_TOVA_Set[s], settings_modulus());
    }
    out.number(c);
    c = 0;
    for (int i = 0; i < kNameChars; ++i) {
        out.number(bb_tova_TOVA_Username[i]);
        c = sum(c, bb_tova_TOVA_Username[i], settings_modulus());
    }
    for (int id : {bb_tova_TOVA_UserIDA, bb_tova_TOVA_UserIDB}) {
        out.number(id);
        c = sum(c, id, settings_modulus());
    }
    out.number(c);
    c = 0;
    const int* scores = bb_tova_TOVA_Score.Data();
    for (int i = 0; i < kScores; ++i) {
        out.number(scores[i]);
        c = score_sum(c, i, scores[i]);
        if (i % kScoresPerChecksum == kScoresPerChecksum - 1) {
            out.number(c);
            c = 0;
        }
    }
    return out.text();
}

bool tova_RestoreState(String text) {
    Fields fields(text);
    bb_tova_SetDefaults();
    bb_tova_NewUser();
    // No saved state, or an empty one: nothing to lose.
    if (!fields.is(kFieldHeader, kHeader)) return text.Length() == 0;
    bool whole = restore_settings(fields);
    if (bb_tova_TOVA_Set[kSetGameNumber] != bb_tova_TOVA_GameNum) {
        bb_tova_SetDefaults();
        // Another game's screenshot mode must not come along: it could never be switched off.
        settle_switches();
        return false;
    }
    whole = restore_user(fields) && whole;
    settle_switches();
    whole = restore_scores(fields) && whole;
    return whole && complete(fields);
}

int bb_tova_Save() {
    tova_host->SaveState(tova_SavedState());
    return 0;
}

int bb_tova_Load() {
    // Before the first save replaces what could not be read.
    if (!tova_RestoreState(tova_host->LoadState())) tova_host->KeepUnreadableState();
    return 0;
}
