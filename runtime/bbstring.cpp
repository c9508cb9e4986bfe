// String bodies and every string operation except decoding files (string_load.cpp).
#include "runtime/bbstring.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwctype>

#include "runtime/array.h"
#include "runtime/fatal.h"

// The shared empty body: release skips it by address, so every empty String points here without
// allocating and it is never freed.
String::Rep String::nullRep{1, 0};

// Header and units share one malloc block, the units right after the header; the caller must fill
// all length units. A failed allocation is fatal, never a null return.
String::Rep* String::Rep::alloc(int length) {
    size_t bytes = sizeof(Rep) + sizeof(char16_t) * static_cast<size_t>(length);
    Rep* body = static_cast<Rep*>(std::malloc(bytes));
    if (!body) bbFatalOutOfMemory(static_cast<long long>(bytes));
    body->refs = 1;
    body->length = length;
    return body;
}

void String::Rep::release() {
    if (this != &nullRep && --refs == 0) std::free(this);
}

// A count of zero or less gives the shared empty body.
String::String(const char16_t* units, int n) : rep(&nullRep) {
    if (n <= 0) return;
    rep = Rep::alloc(n);
    std::memcpy(rep->units(), units, sizeof(char16_t) * n);
}

String::String(int value) : rep(&nullRep) {
    char16_t text[kIntUnits];
    int n = FormatInt(value, text);
    rep = Rep::alloc(n);
    std::memcpy(rep->units(), text, sizeof(char16_t) * n);
}

// Writes at most 11 units; e.g. -305 gives magnitude 305, reversed digits "503", then "-305", and
// returns 4. INT_MIN's magnitude 2147483648 fills all ten digit slots.
int String::FormatInt(int value, char16_t* out) {
    // The magnitude as unsigned, so that INT_MIN needs no special case; digits come lowest first.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    char16_t reversed[10];
    int digits = 0;
    do {
        reversed[digits++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    int n = 0;
    if (value < 0) out[n++] = u'-';
    while (digits > 0) out[n++] = reversed[--digits];
    return n;
}

// Each byte is sign-extended, so bytes from 0x80 up become units 0xFF80 to 0xFFFF; e.g. byte 0xE9
// gives unit 0xFFE9.
String::String(const char* bytes) : rep(&nullRep) {
    int n = static_cast<int>(std::strlen(bytes));
    if (n == 0) return;
    rep = Rep::alloc(n);
    for (int i = 0; i < n; ++i) {
        rep->units()[i] = static_cast<char16_t>(static_cast<signed char>(bytes[i]));
    }
}

// Retaining before releasing keeps self-assignment from freeing the body it is about to share.
String& String::operator=(const String& other) {
    other.rep->retain();
    rep->release();
    rep = other.rep;
    return *this;
}

// The source is left on the empty body, so its later release does nothing.
String& String::operator=(String&& other) noexcept {
    if (this != &other) {
        rep->release();
        rep = other.rep;
        other.rep = &nullRep;
    }
    return *this;
}

// An empty side returns the other operand sharing its body; a total beyond INT_MAX units is fatal,
// reported in bytes.
String String::operator+(const String& other) const {
    if (rep->length == 0) return other;
    if (other.rep->length == 0) return *this;
    long long total = static_cast<long long>(rep->length) + other.rep->length;
    if (total > INT_MAX) bbFatalOutOfMemory(total * 2);
    Rep* body = Rep::alloc(static_cast<int>(total));
    std::memcpy(body->units(), rep->units(), sizeof(char16_t) * rep->length);
    std::memcpy(body->units() + rep->length, other.rep->units(), sizeof(char16_t) * other.rep->length);
    return String(body);
}

bool String::operator==(const String& other) const {
    return rep->length == other.rep->length &&
           std::memcmp(rep->units(), other.rep->units(), sizeof(char16_t) * rep->length) == 0;
}

// Negative indices count from the end and out-of-range ones are clamped; e.g. "hello".Slice(-3,
// -1) gives from 2, to 4, "ll". A to still negative after adding the length, as in Slice(0, -10),
// leaves from > to and so the empty string.
String String::Slice(int from, int to) const {
    int len = rep->length;
    if (from < 0) {
        from += len;
        if (from < 0) from = 0;
    } else if (from > len) {
        from = len;
    }
    if (to < 0) {
        to += len;
    } else if (to > len) {
        to = len;
    }
    if (from > to) return String();
    if (from == 0 && to == len) return *this;
    return String(rep->units() + from, to - from);
}

bool String::StartsWith(const String& prefix) const {
    return prefix.rep->length <= rep->length &&
           std::memcmp(rep->units(), prefix.rep->units(), sizeof(char16_t) * prefix.rep->length) == 0;
}

// An empty text matches at start whenever start is within the string; a text longer than this one
// makes last negative, so the loop never runs.
int String::Find(const String& text, int start) const {
    if (start < 0) start = 0;
    int last = rep->length - text.rep->length;
    for (int p = start; p <= last; ++p) {
        if (std::memcmp(rep->units() + p, text.rep->units(), sizeof(char16_t) * text.rep->length) == 0) {
            return p;
        }
    }
    return -1;
}

String String::Join(Array<String> items) const {
    int count = items.Length();
    if (count == 0) return String();
    if (count == 1) return items[0];
    // The separator appears count - 1 times; e.g. ", " joining three one-unit items gives 2*2 + 3
    // = 7 units.
    long long total = static_cast<long long>(rep->length) * (count - 1);
    for (int i = 0; i < count; ++i) total += items[i].rep->length;
    if (total == 0) return String();
    if (total > INT_MAX) bbFatalOutOfMemory(total * 2);
    Rep* body = Rep::alloc(static_cast<int>(total));
    char16_t* out = body->units();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            std::memcpy(out, rep->units(), sizeof(char16_t) * rep->length);
            out += rep->length;
        }
        std::memcpy(out, items[i].rep->units(), sizeof(char16_t) * items[i].rep->length);
        out += items[i].rep->length;
    }
    return String(body);
}

namespace {

// Matches never overlap, since each search resumes after the previous match: "aaa" holds one "aa".
// Split and Replace resume the same way, so their loops meet exactly this many matches.
int count_matches(const String& text, const String& find) {
    int matches = 0;
    for (int p = text.Find(find, 0); p != -1; p = text.Find(find, p + find.Length())) ++matches;
    return matches;
}

}  // namespace

Array<String> String::Split(const String& separator) const {
    // An empty separator splits into one-unit strings; an empty string then gives a zero-length
    // array.
    if (separator.rep->length == 0) {
        Array<String> units(rep->length);
        for (int i = 0; i < rep->length; ++i) units[i] = String(rep->units() + i, 1);
        return units;
    }
    Array<String> parts(count_matches(*this, separator) + 1);
    // No separator found: the single part shares the whole string.
    if (parts.Length() == 1) {
        parts[0] = *this;
        return parts;
    }
    int begin = 0;
    int k = 0;
    // Adjacent or trailing separators yield empty parts; e.g. "a,,b," split on "," gives "a", "",
    // "b", "".
    for (int p = Find(separator, 0); p != -1; p = Find(separator, begin)) {
        parts[k++] = Slice(begin, p);
        begin = p + separator.rep->length;
    }
    parts[k] = Slice(begin);
    return parts;
}

String String::Replace(const String& find, const String& with) const {
    // An empty search text matches nothing.
    if (find.rep->length == 0) return *this;
    int matches = count_matches(*this, find);
    if (matches == 0) return *this;
    // Each match changes the length by the difference; e.g. "abab" with "b" replaced by "xy" has 2
    // matches and length 4 + 2*1 = 6, "axyaxy".
    long long length = rep->length + static_cast<long long>(matches) * (with.rep->length - find.rep->length);
    // Removing every unit, as in "aa" with each "a" replaced by an empty string, returns the
    // shared empty body instead of allocating.
    if (length == 0) return String();
    if (length > INT_MAX) bbFatalOutOfMemory(length * 2);
    Rep* body = Rep::alloc(static_cast<int>(length));
    char16_t* out = body->units();
    int begin = 0;
    for (int p = Find(find, 0); p != -1; p = Find(find, begin)) {
        std::memcpy(out, rep->units() + begin, sizeof(char16_t) * (p - begin));
        out += p - begin;
        std::memcpy(out, with.rep->units(), sizeof(char16_t) * with.rep->length);
        out += with.rep->length;
        begin = p + find.rep->length;
    }
    std::memcpy(out, rep->units() + begin, sizeof(char16_t) * (rep->length - begin));
    return String(body);
}

int String::ToInt() const { return UnitsToInt(rep->units(), rep->length); }

int String::UnitsToInt(const char16_t* units, int length) {
    // Only the first 63 units count; each is cut to its low 8 bits. Out-of-range values
    // saturate instead of overflowing.
    int n = length < 63 ? length : 63;
    int i = 0;
    auto space = [](int c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < n && space(units[i] & 0xFF)) ++i;
    bool negative = false;
    if (i < n && ((units[i] & 0xFF) == '-' || (units[i] & 0xFF) == '+')) {
        negative = (units[i] & 0xFF) == '-';
        ++i;
    }
    // No digits, as in "" or "abc", give 0; parsing stops at the first non-digit, so " -42x" gives
    // -42.
    long long value = 0;
    for (; i < n; ++i) {
        int c = units[i] & 0xFF;
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // Capping at 2147483648, one past INT_MAX, stops overflow and still lets "-2147483648"
        // give INT_MIN exactly, while "99999999999" ends as INT_MAX.
        if (value > 2147483648LL) value = 2147483648LL;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

namespace {

// Copies only from the first unit the mapping changes; when none changes, the input body is
// returned shared. The copy is a body of its own, just allocated, so writing its units through
// Data touches no other string.
template <class Map>
String map_units(const String& text, Map map) {
    int n = text.Length();
    for (int i = 0; i < n; ++i) {
        char16_t mapped = static_cast<char16_t>(map(static_cast<wint_t>(text[i])));
        if (mapped == text[i]) continue;
        String out(text.Data(), n);
        char16_t* units = const_cast<char16_t*>(out.Data());
        units[i] = mapped;
        for (int j = i + 1; j < n; ++j) units[j] = static_cast<char16_t>(map(static_cast<wint_t>(text[j])));
        return out;
    }
    return text;
}

}  // namespace

String String::ToUpper() const { return map_units(*this, [](wint_t c) { return std::towupper(c); }); }
String String::ToLower() const { return map_units(*this, [](wint_t c) { return std::towlower(c); }); }

// Two passes: the first sizes the output so it is allocated once. Units below 0x80 take one byte,
// below 0x800 two, else three; e.g. 0xE9 gives 0xC3 0xA9.
std::string String::ToUtf8() const {
    const char16_t* units = rep->units();
    size_t bytes = 0;
    for (int i = 0; i < rep->length; ++i) bytes += units[i] < 0x80 ? 1 : units[i] < 0x800 ? 2 : 3;
    std::string out(bytes, '\0');
    char* o = out.data();
    for (int i = 0; i < rep->length; ++i) {
        unsigned unit = units[i];
        if (unit < 0x80) {
            *o++ = static_cast<char>(unit);
        } else if (unit < 0x800) {
            *o++ = static_cast<char>(0xC0 | (unit >> 6));
            *o++ = static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            *o++ = static_cast<char>(0xE0 | (unit >> 12));
            *o++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return out;
}

// Keeps only each unit's low 8 bits, so a unit like 0x20AC becomes byte 0xAC.
std::string String::ToBytes() const {
    std::string out(rep->length, '\0');
    for (int i = 0; i < rep->length; ++i) out[i] = static_cast<char>(rep->units()[i] & 0xFF);
    return out;
}
