// Console output, fatal errors and the debug prompt.
#pragma once

#include "runtime/bbstring.h"

// Writes text as UTF-8 and a newline to standard output, flushed at once.
int bbPrint(String text);
int bbDebugLog(String text);

// An empty message ends the program normally (status 0); any other is a fatal error that
// prints "Vorlan Runtime Error : " and the message, then waits at the debug prompt.
[[noreturn]] void bbError(String message);
[[noreturn]] void dbg_error(const char* message);

int dbg_stop();
int bbDebugStop();
int dbg_print(String text);
String dbg_stacktrace();
void dbg_callstack();
void sighandler(int signal);

extern const char* dbg_info;
extern String dbg_exstack;

// Stores the stack text in dbg_exstack and throws the message text.
[[noreturn]] void dbg_throw(const char* message);

// Value formatting for the debugger.
String dbg_type(bool*);
String dbg_type(int*);
String dbg_type(float*);
String dbg_type(String*);
String dbg_value(bool* value);
String dbg_value(int* value);
String dbg_value(float* value);
// Quoted, cut to 100 units plus "...", with ~q ~t ~n ~r escapes.
String dbg_value(String* value);
String dbg_ptr_value(void* value);
// Constructs n empty strings (or copies of n given strings) at `at`; returns the end.
String* t_create(int n, String* at);
String* t_create(int n, String* at, const String* from);
void t_destroy(int n, String* at);

// A refused heap allocation: a fatal error with a clear message instead of a null dereference.
[[noreturn]] void bbFatalOutOfMemory(long long bytes);
