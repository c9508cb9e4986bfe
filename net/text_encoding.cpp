// "utf8" and "ascii" conversion between strings and bytes.
#include <vector>

#include "net/databuffer.h"

namespace {

enum class Encoding { Utf8, Ascii };

Encoding encoding_named(const String& name) {
    if (name == String(u"utf8")) return Encoding::Utf8;
    if (name == String(u"ascii")) return Encoding::Ascii;
    bbError(String(u"Invalid string encoding:") + name);
}

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Anything but one-, two- and three-byte sequences abandons decoding: the caller then takes
// the raw bytes.
bool decode_utf8(const unsigned char* b, int n, std::vector<char16_t>& out) {
    int i = 0;
    while (i < n) {
        unsigned c = b[i];
        if (c < 0x80) {
            out.push_back(static_cast<char16_t>(c));
            i += 1;
        } else if ((c & 0xE0) == 0xC0) {
            if (i + 1 >= n || !is_continuation(b[i + 1])) return false;
            out.push_back(static_cast<char16_t>(((c & 0x1F) << 6) | (b[i + 1] & 0x3F)));
            i += 2;
        } else if ((c & 0xF0) == 0xE0) {
            if (i + 2 >= n || !is_continuation(b[i + 1]) || !is_continuation(b[i + 2])) return false;
            out.push_back(static_cast<char16_t>(((c & 0x0F) << 12) | ((b[i + 1] & 0x3F) << 6) |
                                                (b[i + 2] & 0x3F)));
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

// UTF-8 encodes each unit by itself, so a surrogate pair becomes two three-byte sequences;
// "ascii" keeps each unit's low 8 bits.
std::string bbEncodeString(const String& s, const String& encoding) {
    return encoding_named(encoding) == Encoding::Utf8 ? s.ToUtf8() : s.ToBytes();
}

String bbDecodeString(const unsigned char* bytes, int n, const String& encoding) {
    std::vector<char16_t> units;
    units.reserve(n);
    if (encoding_named(encoding) == Encoding::Utf8) {
        if (decode_utf8(bytes, n, units)) return String(units.data(), static_cast<int>(units.size()));
        units.clear();
        for (int i = 0; i < n; ++i) units.push_back(static_cast<char16_t>(static_cast<signed char>(bytes[i])));
    } else {
        for (int i = 0; i < n; ++i) units.push_back(static_cast<char16_t>(bytes[i]));
    }
    return String(units.data(), n);
}
