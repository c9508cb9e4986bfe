/*
 * Checks the runtime's debugger helpers: the type names and value text that dbg_type and dbg_value
 * give, hex text for pointers, and the construction and destruction of String arrays in raw
 * storage.
 */
#include <gtest/gtest.h>

#include "runtime/runtime.h"

TEST(DebugValues, FormatsValuesForTheDebugger) {
    bool yes = true;
    int number = -12;
    float third = 1.0f / 3;
    String text(u"a\"b\tc\nd\re");
    EXPECT_EQ(dbg_type(&yes), String(u"Bool"));
    EXPECT_EQ(dbg_type(&text), String(u"String"));
    EXPECT_EQ(dbg_value(&yes), String(u"True"));
    EXPECT_EQ(dbg_value(&number), String(u"-12"));
    // The float 1/3 is printed widened to double, which shows the float's rounding in its digits.
    // Strings are quoted, with ~q, ~t, ~n and ~r standing for quote, tab, newline and carriage
    // return.
    EXPECT_EQ(dbg_value(&third), String(u"0.3333333432674408"));
    EXPECT_EQ(dbg_value(&text), String(u"\"a~qb~tc~nd~re\""));

    // Joining 102 empty strings puts 101 separators between them. The expected text is the first
    // 100 units followed by "...".
    String long_text = String(u"x").Join(Array<String>(102));  // 101 units
    String expected = String(u"\"") + String(u"x").Join(Array<String>(101)) + String(u"...\"");
    EXPECT_EQ(dbg_value(&long_text), expected);

    // A pointer is shown as lowercase hex without a 0x prefix.
    EXPECT_EQ(dbg_ptr_value(reinterpret_cast<void*>(0xabc0)), String(u"abc0"));
}

TEST(DebugValues, CreatesAndDestroysStringsInPlace) {
    alignas(String) unsigned char storage[3 * sizeof(String)];
    String* strings = reinterpret_cast<String*>(storage);
    // t_create constructs empty strings in raw storage and returns the end pointer. Each t_create
    // must be paired with a t_destroy of the same count, which runs the destructors.
    EXPECT_EQ(t_create(3, strings), strings + 3);
    EXPECT_TRUE(strings[2].SharesBodyWith(String()));
    t_destroy(3, strings);

    const String from[2] = {String(u"a"), String(u"b")};
    EXPECT_EQ(t_create(2, strings, from), strings + 2);
    // Strings created from a source share the source's bodies.
    EXPECT_TRUE(strings[1].SharesBodyWith(from[1]));
    t_destroy(2, strings);
}
