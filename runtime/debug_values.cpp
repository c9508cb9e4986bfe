// Value formatting for the debugger, and the debugger's exception.
#include <cstdio>
#include <cstring>
#include <new>

#include "runtime/fatal.h"

// The trace is stored before the throw so a handler can read it; the thrown object is a const
// char*, so only a catch for that type receives it.
void dbg_throw(const char* message) {
    dbg_exstack = dbg_stacktrace();
    throw message;
}

String dbg_type(bool*) { return String(u"Bool"); }
String dbg_type(int*) { return String(u"Int"); }
String dbg_type(float*) { return String(u"Float"); }
String dbg_type(String*) { return String(u"String"); }

String dbg_value(bool* value) { return *value ? String(u"True") : String(u"False"); }

String dbg_value(int* value) { return String(*value); }

String dbg_value(float* value) {
    char text[64];
    // 17 significant digits of the float widened to double: 0.1f prints as 0.10000000149011612.
    std::snprintf(text, sizeof text, "%.17lg", static_cast<double>(*value));
    return String(text);
}

String dbg_value(String* value) {
    String text = *value;
    // Cut before escaping, so the escapes can push the text past 103 units.
    if (text.Length() > 100) text = text.Slice(0, 100) + String(u"...");
    text = text.Replace(String(u"\""), String(u"~q"));
    text = text.Replace(String(u"\t"), String(u"~t"));
    text = text.Replace(String(u"\n"), String(u"~n"));
    text = text.Replace(String(u"\r"), String(u"~r"));
    return String(u"\"") + text + String(u"\"");
}

String dbg_ptr_value(void* value) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", value);
    // Drops the 0x that some %p outputs begin with, leaving bare hex digits.
    return String(std::strncmp(text, "0x", 2) == 0 ? text + 2 : text);
}

String* t_create(int n, String* at) {
    // Placement new into storage the caller provides, with room for n strings.
    for (int i = 0; i < n; ++i) new (at + i) String();
    return at + n;
}

String* t_create(int n, String* at, const String* from) {
    for (int i = 0; i < n; ++i) new (at + i) String(from[i]);
    return at + n;
}

void t_destroy(int n, String* at) {
    // Releases each body but frees no storage.
    for (int i = 0; i < n; ++i) at[i].~String();
}
