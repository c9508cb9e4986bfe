// String: an immutable sequence of UTF-16 code units behind one reference-counted body.
// Copies share the body; the empty string is one static body that is never freed.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

template <class T>
class Array;

class String {
public:
    struct Rep {
        int refs;
        int length;
        char16_t* units() { return reinterpret_cast<char16_t*>(this + 1); }
        const char16_t* units() const { return reinterpret_cast<const char16_t*>(this + 1); }
        // The shared empty body is never counted: empty strings are made, copied and dropped
        // everywhere, and a count that only drifts would one day overflow.
        void retain() {
            if (this != &nullRep) ++refs;
        }
        void release();
        static Rep* alloc(int length);
    };
    static Rep nullRep;

    String() : rep(&nullRep) {}
    String(const String& other) : rep(other.rep) { rep->retain(); }
    String(String&& other) noexcept : rep(other.rep) { other.rep = &nullRep; }
    String(const char16_t* units, int n);
    // A literal: String(u"text").
    template <size_t N>
    String(const char16_t (&literal)[N]) : String(literal, static_cast<int>(N - 1)) {}
    explicit String(int value);
    // 8-bit text up to its terminating zero, one unit per byte, each byte widened as a signed
    // 8-bit value (0x80..0xFF become 0xFF80..0xFFFF).
    String(const char* bytes);
    ~String() { rep->release(); }

    // UTF-16 text up to its terminating zero unit.
    static String FromZeroTerminated(const char16_t* units) {
        return String(units, static_cast<int>(std::char_traits<char16_t>::length(units)));
    }

    String& operator=(const String& other);
    String& operator=(String&& other) noexcept;

    int Length() const { return rep->length; }
    const char16_t* Data() const { return rep->units(); }
    char16_t operator[](int i) const { return rep->units()[i]; }

    String operator+(const String& other) const;
    String& operator+=(const String& other) { return *this = *this + other; }
    bool operator==(const String& other) const;
    bool operator!=(const String& other) const { return !(*this == other); }

    String Slice(int from) const { return Slice(from, rep->length); }
    String Slice(int from, int to) const;
    bool StartsWith(const String& prefix) const;
    int Find(const String& text, int start = 0) const;
    String Join(Array<String> items) const;
    Array<String> Split(const String& separator) const;
    String Replace(const String& find, const String& with) const;
    int ToInt() const;

    // The most units an int's decimal text takes: "-2147483648".
    static constexpr int kIntUnits = 11;
    // The decimal text of value, a minus sign when negative and no leading zeros, written to out
    // (room for kIntUnits); returns how many units it wrote.
    static int FormatInt(int value, char16_t* out);
    // The number at the start of units[0..length), read as ToInt reads a string.
    static int UnitsToInt(const char16_t* units, int length);
    String ToUpper() const;
    String ToLower() const;

    // The whole file decoded: UTF-16 with either byte order mark, UTF-8 with or without a
    // mark, otherwise 8-bit text. A read that fails ends the bytes there.
    static String Load(FILE* file);
    // A whole file's bytes, decoded as Load decodes them.
    static String FromFileBytes(const std::string& bytes);

    // Each unit encoded by itself as UTF-8 (no surrogate pairing), as the console writes it.
    std::string ToUtf8() const;
    // Each unit cut to its low 8 bits.
    std::string ToBytes() const;
    // UTF-8 text decoded into units (invalid bytes fall back to one unit per byte).
    static String FromUtf8(const std::string& bytes);

    bool SharesBodyWith(const String& other) const { return rep == other.rep; }

private:
    explicit String(Rep* body) : rep(body) {}
    Rep* rep;
};
