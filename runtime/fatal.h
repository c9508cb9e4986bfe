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

// A refused heap allocation: a fatal error with a clear message instead of a null dereference.
[[noreturn]] void bbFatalOutOfMemory(long long bytes);
