/*
 * Checks the data buffer's string encoding and decoding, its signed byte access, how it clips
 * ranges, its overlapping copies, the native allocation layer and its fatal errors. The helpers
 * build a buffer from ints and read bytes or UTF-16 units back as int vectors, so each case
 * compares whole vectors.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/net/net_test_support.h"

namespace {

c_DataBuffer* buffer_of(const std::vector<int>& bytes) {
    c_DataBuffer* buffer = (new c_DataBuffer())->m_new(static_cast<int>(bytes.size()), false);
    for (size_t i = 0; i < bytes.size(); ++i) buffer->m_data[i] = static_cast<unsigned char>(bytes[i]);
    return buffer;
}

// Bytes come back unsigned, 0 to 255, unlike PeekBytes2, which gives -1 for 0xFF.
std::vector<int> contents(c_DataBuffer* buffer) {
    return std::vector<int>(buffer->m_data, buffer->m_data + buffer->m_length);
}

std::vector<int> units_of(const String& s) { return std::vector<int>(s.Data(), s.Data() + s.Length()); }

struct EncodeCase {
    std::u16string text;
    const char16_t* encoding;
    int bufferLength;
    std::vector<int> written;  // the buffer's bytes afterwards (it starts as zeros)
    // The full encoded length, even when the buffer holds only part of it.
    int returned;
};

TEST(DataBuffer, PokeStringEncodesAndClipsButReportsTheWholeLength) {
    // The euro sign needs three bytes, so into two bytes it writes 0xE2 0x82 yet returns 3; ascii
    // keeps each unit's low byte, so U+0141 becomes 0x41.
    const EncodeCase cases[] = {
        {u"\u00e9", u"utf8", 2, {0xC3, 0xA9}, 2},
        {u"\u20ac", u"utf8", 3, {0xE2, 0x82, 0xAC}, 3},
        {u"A\u007f\u0080", u"utf8", 4, {0x41, 0x7F, 0xC2, 0x80}, 4},
        // A surrogate pair becomes two three-byte sequences.
        {u"\U0001F600", u"utf8", 6, {0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}, 6},
        {u"0123456789", u"ascii", 4, {'0', '1', '2', '3'}, 10},
        {u"\u20ac", u"utf8", 2, {0xE2, 0x82}, 3},
        {u"\u0141\u00ff", u"ascii", 2, {0x41, 0xFF}, 2},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(String(c.text.data(), static_cast<int>(c.text.size())).ToUtf8());
        c_DataBuffer* buffer = buffer_of(std::vector<int>(c.bufferLength, 0));
        String encoding = String::FromZeroTerminated(c.encoding);
        EXPECT_EQ(buffer->p_PokeString(0, String(c.text.data(), static_cast<int>(c.text.size())), encoding),
                  c.returned);
        EXPECT_EQ(contents(buffer), c.written);
    }
}

struct DecodeCase {
    std::vector<int> bytes;
    const char16_t* encoding;
    std::vector<int> units;
};

TEST(DataBuffer, PeekStringDecodesOrFallsBackToRawSignedBytes) {
    // A sequence that is malformed, cut short or four bytes long turns the whole range into raw
    // bytes, each sign-extended to a unit, so 0xE2 becomes 0xFFE2; ascii keeps 0xFF unextended,
    // and PeekString2, which reads to the end, must agree.
    const DecodeCase cases[] = {
        {{0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}, u"utf8", {0x41, 0xE9, 0x20AC}},
        // Overlong forms are accepted.
        {{0xC0, 0x80}, u"utf8", {0x0000}},
        // A cut sequence: raw fallback for the whole range.
        {{0x41, 0xE2, 0x82}, u"utf8", {0x0041, 0xFFE2, 0xFF82}},
        {{0xF0, 0x9F, 0x98, 0x80}, u"utf8", {0xFFF0, 0xFF9F, 0xFF98, 0xFF80}},
        {{0x80, 0x41}, u"utf8", {0xFF80, 0x41}},
        {{0xC3, 0x41}, u"utf8", {0xFFC3, 0x41}},
        {{0xFF, 0x41}, u"ascii", {0xFF, 0x41}},
        {{}, u"utf8", {}},
    };
    for (const DecodeCase& c : cases) {
        c_DataBuffer* buffer = buffer_of(c.bytes);
        String encoding = String::FromZeroTerminated(c.encoding);
        EXPECT_EQ(units_of(buffer->p_PeekString(0, buffer->m_length, encoding)), c.units);
        EXPECT_EQ(units_of(buffer->p_PeekString2(0, encoding)), c.units);
    }
}

TEST(DataBuffer, ByteAccessIsSignedAndClippedAtBothEnds) {
    c_DataBuffer* buffer = buffer_of({0xFF, 1, 2, 3});
    // Peeked bytes are signed, so 0xFF reads as -1; from offset 2 only two bytes remain, and
    // offset 4 is the end.
    EXPECT_EQ(buffer->p_PeekBytes2(0, 1)[0], -1);
    EXPECT_EQ(buffer->p_PeekBytes2(2, 10).Length(), 2);
    EXPECT_EQ(buffer->p_PeekBytes2(4, 1).Length(), 0);
    EXPECT_EQ(units_of(buffer->p_PeekString(0, 1, String(u"ascii"))), std::vector<int>{0xFF});

    // Only the low byte of each value is stored: 0x1FF becomes 0xFF and -2 becomes 0xFE.
    Array<int> values(3);
    values[0] = 0x1FF;
    values[1] = -2;
    values[2] = 7;
    buffer->p_PokeBytes(2, values, 0, 3);  // runs past the buffer: two bytes
    EXPECT_EQ(contents(buffer), (std::vector<int>{0xFF, 1, 0xFF, 0xFE}));
    buffer->p_PokeBytes(0, values, 2, 5);  // runs past the array: one value
    EXPECT_EQ(contents(buffer), (std::vector<int>{7, 1, 0xFF, 0xFE}));

    // Offset 3 leaves one byte, read back signed as -2; the second slot gets nothing and is
    // expected to stay 0.
    Array<int> read(2);
    buffer->p_PeekBytes(3, read, 0, 2);
    EXPECT_EQ(read[0], -2);
    EXPECT_EQ(read[1], 0);
}

TEST(DataBuffer, RangesStartingOutsideTheBufferMoveNothing) {
    c_DataBuffer* buffer = buffer_of({1, 2, 3, 4});
    Array<int> values(2);
    buffer->p_PokeBytes(-1, values, 0, 2);
    buffer->p_PokeBytes(5, values, 0, 2);
    buffer->p_PokeBytes(0, values, -1, 2);
    buffer->p_CopyBytes(-2, buffer, 0, 2);
    // Nothing is written from offset 9, yet the encoded length, 2, is still returned.
    EXPECT_EQ(buffer->p_PokeString(9, String(u"ab"), String(u"ascii")), 2);
    EXPECT_EQ(contents(buffer), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(buffer->p_PeekBytes2(-3, 2).Length(), 0);
    // A negative count gives the empty string.
    EXPECT_EQ(buffer->p_PeekString(1, -1, String(u"ascii")), String());
}

TEST(DataBuffer, CopyWithinOneBufferMovesOverlappingRangesIntact) {
    // Copying bytes 0..3 onto 2..5 front to back would overwrite the 3 and 4 before reading them;
    // the expected result holds the source as it was.
    c_DataBuffer* forward = buffer_of({1, 2, 3, 4, 0, 0});
    forward->p_CopyBytes(0, forward, 2, 4);
    EXPECT_EQ(contents(forward), (std::vector<int>{1, 2, 1, 2, 3, 4}));

    c_DataBuffer* backward = buffer_of({0, 0, 1, 2, 3, 4});
    backward->p_CopyBytes(2, backward, 0, 4);
    EXPECT_EQ(contents(backward), (std::vector<int>{1, 2, 3, 4, 3, 4}));

    c_DataBuffer* small = buffer_of({0, 0});
    // Five bytes exist from source offset 1, but the two-byte destination has room for only one
    // from offset 1, so only the 2 lands.
    backward->p_CopyBytes(1, small, 1, 5);  // clipped by the source, then by the destination
    EXPECT_EQ(contents(small), (std::vector<int>{0, 2}));
}

TEST(DataBuffer, NativeLayerAdoptsOrAllocatesOnceAndDiscards) {
    BBDataBuffer* buffer = new BBDataBuffer();
    // A second allocation on a buffer that already has data fails; after Discard, the buffer takes
    // the given block as its data instead of allocating.
    EXPECT_TRUE(buffer->_New(8));
    EXPECT_FALSE(buffer->_New(8));
    buffer->Discard();
    EXPECT_EQ(buffer->m_data, nullptr);
    EXPECT_EQ(buffer->m_length, 0);
    void* block = std::malloc(3);
    EXPECT_TRUE(buffer->_New(3, block));
    EXPECT_EQ(buffer->m_data, block);
    EXPECT_EQ(buffer->m_length, 3);
}

using DataBufferDeathTest = ::testing::Test;

TEST(DataBufferDeathTest, FatalErrorsEndWithStatus255) {
    c_DataBuffer* buffer = (new c_DataBuffer())->m_new(4, false);
    // Creating an already-allocated buffer again is fatal, and encoding names are case-sensitive:
    // UTF8 is rejected where utf8 works.
    EXPECT_EXIT(fatal_child([&] { buffer->m_new(4, false); }), ::testing::ExitedWithCode(255),
                "Vorlan Runtime Error : Allocate DataBuffer failed");
    EXPECT_EXIT(fatal_child([&] { buffer->p_PokeString(0, String(u"a"), String(u"UTF8")); }),
                ::testing::ExitedWithCode(255), "Vorlan Runtime Error : Invalid string encoding:UTF8\n");
    EXPECT_EXIT(fatal_child([&] { buffer->p_PeekString(0, 1, String(u"latin1")); }),
                ::testing::ExitedWithCode(255), "Invalid string encoding:latin1\n");
}

}  // namespace
