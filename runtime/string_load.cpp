// Decoding whole text files into Strings.
#include <climits>

#include "runtime/bbstring.h"
#include "runtime/fatal.h"
#include "runtime/whole_file.h"

namespace {

// A String holds at most INT_MAX units.
String from_units(const std::u16string& units) {
    // The size reported is the byte count, two per unit, of a text whose length cannot fit a
    // String's int.
    if (units.size() > INT_MAX) bbFatalOutOfMemory(static_cast<long long>(units.size()) * 2);
    return String(units.data(), static_cast<int>(units.size()));
}

String decode_utf16(const unsigned char* data, size_t size, bool big_endian) {
    std::u16string units;
    // Starts at 2 to pass the byte-order mark that chose this decoder; a unit needs both bytes i
    // and i + 1, so a trailing odd byte is dropped (a size of 5 gives one unit, from bytes 2 and
    // 3).
    for (size_t i = 2; i + 1 < size; i += 2) {
        units += big_endian ? static_cast<char16_t>(data[i] << 8 | data[i + 1])
                            : static_cast<char16_t>(data[i + 1] << 8 | data[i]);
    }
    return from_units(units);
}

// UTF-8 in one-, two- and three-byte forms; anything else makes the whole text 8-bit. Never more
// units than bytes, so the units are written into room for one per byte.
String decode_utf8(const unsigned char* data, size_t size) {
    size_t start = 0;
    // Three bytes must exist before the UTF-8 byte-order mark is looked at and skipped.
    if (size > 2 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) start = 3;
    std::u16string units(size - start, u'\0');
    char16_t* out = units.data();
    size_t n = 0;
    // The bound is tested first, so a sequence cut off by the end of the data falls through to the
    // 8-bit case.
    auto continuation = [&](size_t i) { return i < size && (data[i] & 0xC0) == 0x80; };
    for (size_t i = start; i < size;) {
        unsigned c = data[i];
        if (c < 0x80) {
            out[n++] = static_cast<char16_t>(c);
            i += 1;
        } else if ((c & 0xE0) == 0xC0 && continuation(i + 1)) {
            // Two-byte form: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            out[n++] = static_cast<char16_t>((c & 0x1F) << 6 | (data[i + 1] & 0x3F));
            i += 2;
        } else if ((c & 0xF0) == 0xE0 && continuation(i + 1) && continuation(i + 2)) {
            out[n++] = static_cast<char16_t>((c & 0x0F) << 12 | (data[i + 1] & 0x3F) << 6 | (data[i + 2] & 0x3F));
            i += 3;
        } else {
            // Restarts from the first byte after the mark, overwriting what was decoded, and
            // widens every byte to one unit; n ends as that byte count.
            for (n = 0; start + n < size; ++n) out[n] = static_cast<char16_t>(data[start + n]);
            break;
        }
    }
    units.resize(n);
    return from_units(units);
}

}  // namespace

String String::Load(FILE* file) { return FromFileBytes(ReadWholeFile(file).bytes); }

String String::FromFileBytes(const std::string& bytes) {
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    // FE FF means big-endian UTF-16, FF FE little-endian; any other start, empty input included,
    // is read as UTF-8.
    if (size >= 2 && data[0] == 0xFE && data[1] == 0xFF) return decode_utf16(data, size, true);
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) return decode_utf16(data, size, false);
    return decode_utf8(data, size);
}

// No UTF-16 mark is looked for here, though a UTF-8 mark is still skipped.
String String::FromUtf8(const std::string& bytes) {
    return decode_utf8(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
