/*
 * Tests the runtime's String, a UTF-16 string that shares its bodies. Every empty string uses one
 * shared body, nullRep, whose reference count stays put. Operations that would return their input
 * unchanged return a string sharing its body, checked with SharesBodyWith. Helpers turn String and
 * Array<String> into std::u16string for comparison, build arrays, and load bytes through a
 * temporary file. The tests cover slicing, searching, splitting, replacing, joining, parsing and
 * formatting ints, case changes, encoding detection on load, ReadWholeFile, and conversions to
 * UTF-8 and 8-bit text.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "runtime/whole_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_application.h"

namespace {

std::vector<std::u16string> units_of(const Array<String>& parts) {
    std::vector<std::u16string> out;
    for (int i = 0; i < parts.Length(); ++i) out.emplace_back(parts[i].Data(), parts[i].Length());
    return out;
}

std::u16string units_of(const String& s) { return std::u16string(s.Data(), s.Length()); }

Array<String> array_of(std::vector<String> items) {
    Array<String> out(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) out[static_cast<int>(i)] = items[i];
    return out;
}

// The rewind is needed so Load reads the written bytes from the start.
String loaded(const std::string& bytes) {
    FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    String text = String::Load(file);
    std::fclose(file);
    return text;
}

}  // namespace

TEST(String, ConstructorsAndSharedEmptyBody) {
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
    EXPECT_EQ(units_of(String(-2147483647 - 1)), u"-2147483648");
    EXPECT_EQ(units_of(String(u"", 0)), u"");
    EXPECT_TRUE(String(u"x", 0).SharesBodyWith(String()));
    // 8-bit text widens each byte as a signed value.
    EXPECT_EQ(units_of(String("a\xE9\x80")), (std::u16string{u'a', 0xFFE9, 0xFF80}));
    EXPECT_TRUE(String("").SharesBodyWith(String()));
}

TEST(String, EmptyStringsLeaveTheSharedBodysCountAlone) {
    // Any per-iteration change to the shared body's count would show as a difference of at least
    // 1000.
    const int before = String::nullRep.refs;
    for (int i = 0; i < 1000; ++i) {
        String made;
        String copied(made);
        String moved(std::move(copied));
        String assigned = String(u"x", 0);
        assigned = moved;
        assigned = std::move(made);
        String sliced = String(u"abc").Slice(1, 1);
    }
    EXPECT_EQ(String::nullRep.refs, before);
}

TEST(String, ConcatenationSharesAnEmptyOperand) {
    String abc(u"abc");
    EXPECT_TRUE((abc + String()).SharesBodyWith(abc));
    EXPECT_TRUE((String() + abc).SharesBodyWith(abc));
    EXPECT_TRUE((String() + String()).SharesBodyWith(String()));
    EXPECT_EQ(units_of(abc + String(u"de")), u"abcde");
}

TEST(String, Slice) {
    struct Case {
        int from, to;
        std::u16string expected;
    };
    const String hello(u"hello");
    // Negative bounds count from the end, then both are clamped to [0, length], and from ≥ to
    // gives an empty result. For example, {0, -1} on length 5 becomes 0..4, giving "hell", and {2,
    // -9} becomes 2..0, giving "".
    for (const Case& c : std::vector<Case>{{1, 3, u"el"},
                                           {-3, 5, u"llo"},
                                           {3, 1, u""},
                                           {0, 99, u"hello"},
                                           {-99, 2, u"he"},
                                           {0, -1, u"hell"},
                                           {2, -9, u""},
                                           {5, 5, u""},
                                           {7, 9, u""}}) {
        EXPECT_EQ(units_of(hello.Slice(c.from, c.to)), c.expected) << c.from << ".." << c.to;
    }
    EXPECT_TRUE(hello.Slice(0, 99).SharesBodyWith(hello));
    EXPECT_TRUE(hello.Slice(-5).SharesBodyWith(hello));
    EXPECT_EQ(units_of(hello.Slice(2)), u"llo");
}

TEST(String, FindAndStartsWith) {
    struct Case {
        std::u16string text, find;
        int start, expected;
    };
    // A negative start is clamped to 0. An empty pattern is found at the start itself, unless the
    // start lies past the end (4 > 3), which gives -1.
    for (const Case& c : std::vector<Case>{{u"abcabc", u"bc", 0, 1},
                                           {u"abcabc", u"bc", 2, 4},
                                           {u"abcabc", u"bc", -5, 1},
                                           {u"abcabc", u"bc", 5, -1},
                                           {u"abc", u"abcd", 0, -1},
                                           {u"abc", u"", 1, 1},
                                           {u"abc", u"", 4, -1},
                                           {u"", u"a", 0, -1}}) {
        String text(c.text.data(), static_cast<int>(c.text.size()));
        String find(c.find.data(), static_cast<int>(c.find.size()));
        EXPECT_EQ(text.Find(find, c.start), c.expected) << "start " << c.start;
    }
    EXPECT_TRUE(String(u"abc").StartsWith(String()));
    EXPECT_TRUE(String(u"abc").StartsWith(String(u"ab")));
    EXPECT_FALSE(String(u"ab").StartsWith(String(u"abc")));
    EXPECT_FALSE(String(u"abc").StartsWith(String(u"b")));
}

TEST(String, Split) {
    struct Case {
        std::u16string text, separator;
        std::vector<std::u16string> expected;
    };
    // Matches are taken left to right without overlap, so "aaa" split by "aa" gives "" and "a". An
    // empty separator yields one part per unit. Empty text with a separator gives one empty part,
    // but with an empty separator it gives no parts.
    for (const Case& c : std::vector<Case>{{u"a,b,,c", u",", {u"a", u"b", u"", u"c"}},
                                           {u"a,", u",", {u"a", u""}},
                                           {u",a", u",", {u"", u"a"}},
                                           {u"abc", u"", {u"a", u"b", u"c"}},
                                           {u"", u",", {u""}},
                                           {u"", u"", {}},
                                           {u"a{}b{}", u"{}", {u"a", u"b", u""}},
                                           {u"aaa", u"aa", {u"", u"a"}},
                                           {u"abc", u"x", {u"abc"}}}) {
        String text(c.text.data(), static_cast<int>(c.text.size()));
        String separator(c.separator.data(), static_cast<int>(c.separator.size()));
        EXPECT_EQ(units_of(text.Split(separator)), c.expected);
    }
    String abc(u"abc");
    EXPECT_TRUE(abc.Split(String(u"x"))[0].SharesBodyWith(abc));
    EXPECT_EQ(String().Split(String()).Body(), Array<String>().Body());
}

TEST(String, Replace) {
    struct Case {
        std::u16string text, find, with, expected;
    };
    // Replacement is left to right without overlap ("aaa" → "ba"). An empty pattern or no match
    // returns the text's own body.
    for (const Case& c : std::vector<Case>{{u"aaa", u"aa", u"b", u"ba"},
                                           {u"a.b.c", u".", u"", u"abc"},
                                           {u"a.b", u".", u"{}", u"a{}b"},
                                           {u"...", u".", u"", u""},
                                           {u"abc", u"", u"x", u"abc"},
                                           {u"", u"a", u"b", u""},
                                           {u"xax", u"x", u"yy", u"yyayy"}}) {
        auto make = [](const std::u16string& s) { return String(s.data(), static_cast<int>(s.size())); };
        EXPECT_EQ(units_of(make(c.text).Replace(make(c.find), make(c.with))), c.expected);
    }
    String abc(u"abc");
    EXPECT_TRUE(abc.Replace(String(u"x"), String(u"y")).SharesBodyWith(abc));
    EXPECT_TRUE(abc.Replace(String(), String(u"y")).SharesBodyWith(abc));
}

TEST(String, Join) {
    String sep(u", ");
    // An empty array gives "". A single element comes back with its own body; the separator only
    // appears between elements.
    EXPECT_EQ(units_of(sep.Join(Array<String>())), u"");
    String only(u"only");
    EXPECT_TRUE(sep.Join(array_of({only})).SharesBodyWith(only));
    EXPECT_EQ(units_of(sep.Join(array_of({String(u"a"), String(), String(u"c")}))), u"a, , c");
    EXPECT_TRUE(String().Join(array_of({String(), String()})).SharesBodyWith(String()));
}

TEST(String, ToInt) {
    struct Case {
        std::u16string text;
        int expected;
    };
    std::u16string long_number = std::u16string(60, u' ') + u"12345";  // only "123" is inside the window
    // The results fit this reading: only the low 8 bits of each unit are looked at, and a zero
    // there ends the text. Space, \t, \n, \v, \f and \r are skipped before an optional sign, which
    // must touch the digits. Results saturate at INT_MAX or INT_MIN. Sixty spaces plus "12345"
    // giving 123 shows that only the first 63 units are read.
    for (const Case& c : std::vector<Case>{{u" 42x", 42},
                                           {u"-7", -7},
                                           {u"x1", 0},
                                           {u"", 0},
                                           {u"+15", 15},
                                           {u"\t\n 8", 8},
                                           {u"\v\f\r-3", -3},
                                           {u"\x1F" u"5", 0},
                                           {std::u16string{0x0120, u'7'}, 7},  // low 8 bits: a space
                                           {u"- 5", 0},
                                           {u"2147483647", INT_MAX},
                                           {u"2147483648", INT_MAX},
                                           {u"99999999999999999999", INT_MAX},
                                           {u"-2147483648", INT_MIN},
                                           {u"-99999999999999999999", INT_MIN},
                                           {long_number, 123},
                                           {std::u16string{u'1', 0x0132}, 12},  // cut to the low 8 bits: '2'
                                           {std::u16string{u'1', 0x0100, u'2'}, 1}}) {  // low 8 bits 0 end the text
        String text(c.text.data(), static_cast<int>(c.text.size()));
        EXPECT_EQ(text.ToInt(), c.expected) << std::string(c.text.begin(), c.text.end());
    }
}

// The decimal text of every int must be what "%i" writes: the saved state and the score record
// are read by other programs.
TEST(String, FormatIntWritesWhatPrintfWrites) {
    auto check = [](int value) {
        char expected[16];
        int n = std::snprintf(expected, sizeof expected, "%i", value);
        char16_t out[String::kIntUnits];
        int written = String::FormatInt(value, out);
        ASSERT_EQ(std::u16string(out, out + written), std::u16string(expected, expected + n)) << value;
        ASSERT_EQ(units_of(String(value)), std::u16string(expected, expected + n)) << value;
    };
    for (int value : {0, 1, -1, 9, 10, -10, 99, 100, 1000000000, -1000000000, 999999999, -999999999,
                      INT_MAX, INT_MAX - 1, INT_MIN, INT_MIN + 1}) {
        check(value);
    }
    // Values one below, at and one above each power of ten catch every change in digit count. The
    // largest, 1,000,000,001, still fits in an int.
    for (long long power = 1; power <= 1000000000; power *= 10) {
        for (long long value : {power - 1, power, power + 1}) {
            check(static_cast<int>(value));
            check(static_cast<int>(-value));
        }
    }
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> any(INT_MIN, INT_MAX);
    std::uniform_int_distribution<int> digits(0, 9);
    for (int i = 0; i < 100000; ++i) {
        int value = any(random);
        // Shifting by 0 to 27 bits spreads values over all lengths, and shifting a negative value
        // keeps it negative.
        check(value >> (digits(random) * 3));  // short numbers as often as long ones
    }
}

TEST(String, ToUpperAndToLowerShareWhenNothingChanges) {
    String upper(u"ABC1");
    // The text is already uppercase, so the result shares its body; digits are left alone.
    EXPECT_TRUE(upper.ToUpper().SharesBodyWith(upper));
    EXPECT_EQ(units_of(upper.ToLower()), u"abc1");
    EXPECT_EQ(units_of(String(u"aB").ToUpper()), u"AB");
}

TEST(String, Load) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string expected;
    };
    // The byte-order marks FE FF and FF FE choose big- or little-endian, and a trailing odd byte
    // is dropped. A UTF-8 mark is skipped. Otherwise the bytes decode as UTF-8 only if every
    // sequence is a valid two- or three-byte form; one bad sequence, even after valid ones, makes
    // each byte a unit. With a mark, that fallback covers only the bytes after it.
    for (const Case& c : std::vector<Case>{
             {"empty file", "", u""},
             {"big-endian mark only", "\xFE\xFF", u""},
             {"UTF-8 mark only", "\xEF\xBB\xBF", u""},
             {"big-endian", std::string("\xFE\xFF\x00\x41\x20\xAC", 6), u"A\u20AC"},
             {"little-endian, odd byte dropped", std::string("\xFF\xFE\x41\x00\x42", 5), u"A"},
             {"little-endian", std::string("\xFF\xFE\xAC\x20", 4), u"\u20AC"},
             {"8-bit fallback", "caf\xE9!", u"caf\u00E9!"},
             {"UTF-8 three-byte", "\xE2\x82\xAC", u"\u20AC"},
             {"UTF-8 two-byte", "\xC3\xA9x", u"\u00E9x"},
             {"UTF-8 with mark", "\xEF\xBB\xBFhi", u"hi"},
             {"mark then invalid: fallback after the mark", "\xEF\xBB\xBF" "a\xE9", u"a\u00E9"},
             {"four-byte form falls back", "\xF0\x9F\x98\x80", u"\u00F0\u009F\u0098\u0080"},
             {"cut-off sequence falls back", "ab\xE2\x82", u"ab\u00E2\u0082"},
             {"valid forms then an invalid one: all 8-bit", "\xC3\xA9\xE2\x82\xAC\xE9",
              u"\u00C3\u00A9\u00E2\u0082\u00AC\u00E9"},
             {"lone continuation falls back", "\x80", u"\u0080"},
             {"overlong form accepted", std::string("\xC0\x80", 2), std::u16string(1, u'\0')},
             {"two bytes, no mark", "\xEF\xBB", u"\u00EF\u00BB"},
         }) {
        EXPECT_EQ(units_of(loaded(c.bytes)), c.expected) << c.name;
    }
    // Longer than one 4096-byte read.
    std::string big(10000, 'z');
    // 10,000 bytes take several reads, so Load must keep reading to the end.
    EXPECT_EQ(loaded(big).Length(), 10000);
}

// The read under Load and the host's whole-file loads: a failed read comes back with its errno
// and the bytes before it, and a size limit ends the reading soon after it is passed.
TEST(WholeFile, SaysAFailedReadAndStopsPastTheLimit) {
    TempFolder folder;
    // Opening a directory for reading can succeed, but reading it fails with EISDIR, which
    // ReadWholeFile returns along with no bytes.
    FILE* directory = std::fopen(folder.Path().c_str(), "rb");
    ASSERT_NE(directory, nullptr);
    WholeFile failed = ReadWholeFile(directory);
    std::fclose(directory);
    EXPECT_EQ(failed.error, EISDIR);
    EXPECT_EQ(failed.bytes, "");

    const std::string bytes(20000, 'z');
    FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    // With a limit of 5,000, reading stops after the first read that passes it. The result holds
    // more than 5,000 bytes but fewer than all 20,000, with no error.
    WholeFile limited = ReadWholeFile(file, 5000);
    EXPECT_EQ(limited.error, 0);
    EXPECT_GT(limited.bytes.size(), 5000u);
    EXPECT_LT(limited.bytes.size(), bytes.size());
    std::rewind(file);
    WholeFile whole = ReadWholeFile(file);
    std::fclose(file);
    EXPECT_EQ(whole.error, 0);
    EXPECT_EQ(whole.bytes, bytes);
}

TEST(String, Utf8Conversions) {
    // 0x7FF is the last two-byte form and 0x800 the first three-byte form. A lone 0xD800 unit is
    // written in the three-byte form, not replaced.
    EXPECT_EQ(String(u"A\u00E9\u20AC\u07FF\u0800").ToUtf8(), "A\xC3\xA9\xE2\x82\xAC\xDF\xBF\xE0\xA0\x80");
    EXPECT_EQ(String().ToUtf8(), "");
    EXPECT_EQ(String(std::u16string(1, 0xD800).data(), 1).ToUtf8(), "\xED\xA0\x80");
    EXPECT_EQ(units_of(String::FromUtf8("\xE2\x82\xAC")), u"\u20AC");
    // ToBytes keeps each unit's low 8 bits, so 0x0141 becomes 0x41.
    EXPECT_EQ(String(u"\u0141b").ToBytes(), "\x41" "b");
}
