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

// Each unit encoded by itself, so a surrogate pair becomes two three-byte sequences.
std::string encode_utf8(const String& s) {
    std::string out;
    out.reserve(s.Length());
    for (int i = 0; i < s.Length(); ++i) {
        unsigned c = s[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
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

std::string bbEncodeString(const String& s, const String& encoding) {
    if (encoding_named(encoding) == Encoding::Utf8) return encode_utf8(s);
    std::string out(s.Length(), '\0');
    for (int i = 0; i < s.Length(); ++i) out[i] = static_cast<char>(s[i] & 0xFF);
    return out;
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
