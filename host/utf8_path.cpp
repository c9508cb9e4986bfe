// UTF-8 file names, with surrogate pairs joined and split.
#include "host/utf8_path.h"

namespace {

// Appends c as one to four UTF-8 bytes chosen by its range; for example 0xE9 lies between 0x80 and
// 0x800 and becomes 0xC3 0xA9, and an unpaired surrogate unit goes through the three-byte branch
// like any other unit below 0x10000.
void put_code_point(std::string& out, unsigned c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool is_high(unsigned u) { return u >= 0xD800 && u < 0xDC00; }
bool is_low(unsigned u) { return u >= 0xDC00 && u < 0xE000; }

}  // namespace

std::string PathToUtf8(const String& path) {
    std::string out;
    int n = path.Length();
    for (int i = 0; i < n; ++i) {
        unsigned u = path[i];
        // Only a high unit directly followed by a low one is joined; a high unit at the end or
        // before anything else is written on its own.
        if (is_high(u) && i + 1 < n && is_low(path[i + 1])) {
            unsigned low = path[++i];
            // For example, the pair 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
            // written as four bytes.
            put_code_point(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        } else {
            put_code_point(out, u);
        }
    }
    return out;
}

String PathFromUtf8(const std::string& bytes) {
    std::u16string units;
    const size_t n = bytes.size();
    auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    auto continuation = [&](size_t i) { return i < n && (byte(i) & 0xC0) == 0x80; };
    for (size_t i = 0; i < n;) {
        unsigned c = byte(i);
        // Lead bytes F0 to F4 take three continuation bytes, E0 to EF two and C2 to DF one; every
        // other byte takes none and is kept as one unit below, which also carries plain ASCII
        // through.
        size_t extra = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
        bool whole = extra > 0;
        // The continuation check tests i + k < n, so a sequence cut off by the end of the input is
        // not whole.
        for (size_t k = 1; whole && k <= extra; ++k) whole = continuation(i + k);
        if (!whole) {
            units += static_cast<char16_t>(c);
            i += 1;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F for one extra byte, 0x0F for two, 0x07
        // for three.
        unsigned cp = c & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) cp = cp << 6 | (byte(i + k) & 0x3F);
        // F4 90 80 80 yields 0x110000; only its lead byte is kept, and the three bytes after it
        // become units of their own on later passes.
        if (cp > 0x10FFFF) {
            units += static_cast<char16_t>(c);
            i += 1;
            continue;
        }
        i += extra + 1;
        // For example, 0x1F600 minus 0x10000 is 0xF600, which splits into 0xD800 + 0x3D and 0xDC00
        // + 0x200.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (cp >> 10));
            units += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            units += static_cast<char16_t>(cp);
        }
    }
    return String(units.data(), static_cast<int>(units.size()));
}
