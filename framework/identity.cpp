// The player's identity (made from the date and time of first creation), the 13-character name,
// and the keyed, position-dependent scramble applied to score records before sending.
#include <cstdint>
#include <string>

#include "framework/backend.h"
#include "framework/tova.h"
#include "framework/tova_math.h"

namespace {

// Scramble reuses entry i % 64, so strings longer than 64 cycle through the table. A range of 92
// maps codes 32 to 123 onto themselves.
constexpr int kScrambleEntries = 64;
constexpr int kScrambleRange = 92;
constexpr int kNameLastFrame = 128;  // the font's frames a name character can show

// The last two digits of the value's two-digit, zero-padded text.
int two_digits(int v) { return bb_tova_Right(String(u"0") + String(v), 2).ToInt(); }

// Prefixes zeros and keeps the rightmost digits, so a longer value loses its leading digits.
String zero_padded(int v, int digits) {
    return bb_tova_Right(String(u"00000000000000000") + String(v), digits);
}

}  // namespace

// Only the first four name entries are set, each stored as its code minus 32. The IDs read as
// year·month·day and hour·minute·second followed by a random 0 to 999.
int bb_tova_NewUser() {
    const char16_t name[] = u"Name";
    for (int i = 0; i < 4; ++i) bb_tova_TOVA_Username[i] = name[i] - 32;

    bb_tova_TOVA_Seed = tova_host->Millisecs();
    tova_warm_seed(bb_tova_TOVA_Seed);

    int date[7] = {};
    tova_host->GetDate(date);
    int year = date[0], month = date[1], day = two_digits(date[2]);
    int hour = two_digits(date[3]), minute = two_digits(date[4]), second = two_digits(date[5]);
    bb_tova_TOVA_UserIDA = year * 10000 + month * 100 + day;
    bb_tova_TOVA_UserIDB =
        hour * 10000000 + minute * 100000 + second * 1000 + tova_floor(bb_random_Rnd() * 999.99f);
    return 0;
}

// Values outside 0 to 128 show as frame 0, the space.
int tova_NameFrame(int value) { return value >= 0 && value <= kNameLastFrame ? value : 0; }

String bb_tova_MyName() {
    char16_t units[kNameShownChars];
    for (int i = 0; i < kNameShownChars; ++i) {
        units[i] = static_cast<char16_t>(tova_NameFrame(bb_tova_TOVA_Username[i]) + 32);
    }
    String name(units, kNameShownChars);
    // The untouched default, "Name" plus nine spaces, is shown as "Enter Name", padded back to 13
    // characters.
    if (name == String(u"Name         ")) name = String(u"Enter Name");
    return (name + String(u"             ")).Slice(0, kNameShownChars);
}

String bb_tova_MyUserID() {
    return zero_padded(bb_tova_TOVA_UserIDA, 8) + zero_padded(bb_tova_TOVA_UserIDB, 9);
}

int bb_tova_SetGameNumber(int n) {
    bb_tova_TOVA_GameNum = bb_math_Abs(n);
    bb_tova_Rescramble();
    return 0;
}

int bb_tova_SetKeyword(String k) {
    bb_tova_TOVA_Keyword = k;
    bb_tova_Rescramble();
    return 0;
}

int bb_tova_Rescramble() {
    const String& key = bb_tova_TOVA_Keyword;
    // Without a keyword or a game number of at least 1, the table keeps its earlier entries.
    if (key.Length() < 1 || bb_tova_TOVA_GameNum < 1) return 0;
    for (int i = 0; i < kScrambleEntries; ++i) {
        long long v = static_cast<long long>(key[i % key.Length()]) + i + bb_tova_TOVA_GameNum;
        bb_tova_TOVA_Scramble[i] = static_cast<int>(v % kScrambleRange);
    }
    return 0;
}

// Each character becomes 0 to 91; anything out of range becomes 0. A running sum of table entries
// then shifts it, so equal characters differ by position. With entries 5 and 7, "AA" (33, 33)
// becomes 38 and 45, giving "FM".
String bb_tova_Scramble(String s) {
    std::u16string out(s.Data(), s.Length());
    int acc = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        int c = out[i] - 32;
        if (c < 0 || c >= kScrambleRange) c = 0;
        acc = tova_rem(WrappingAdd(acc, bb_tova_TOVA_Scramble[i % kScrambleEntries]),
                       kScrambleRange);
        out[i] = static_cast<char16_t>(tova_rem(c + acc, kScrambleRange) + 32);
    }
    return String(out.data(), static_cast<int>(out.size()));
}
