// Probe program for the console and fatal-error tests: `fatal_probe SCENARIO [ARG]`.
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/runtime.h"

void bbCreateApplication() {}

namespace {

String units(std::u16string text) { return String(text.data(), static_cast<int>(text.size())); }

// Deep recursion that the compiler cannot turn into a loop.
int overflow(int depth) {
    if (depth < 0) return 0;
    volatile char frame[1024];
    frame[depth % sizeof frame] = static_cast<char>(depth);
    return overflow(depth + 1) + frame[0];
}

void replace_all(std::string& text, const std::string& token, const void* address) {
    char formatted[32];
    std::snprintf(formatted, sizeof formatted, "%p", address);
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token)) text.replace(at, token.size(), formatted);
}

// Makes `text` the whole of standard input.
void feed_stdin(const std::string& text) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    if (write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
    close(fds[1]);
    dup2(fds[0], STDIN_FILENO);
}

}  // namespace

int main(int count, char** arguments) {
    bb_std_main(count, const_cast<const char**>(arguments));
    std::string scenario = count > 1 ? arguments[1] : "";
    std::string arg = count > 2 ? arguments[2] : "";

    if (scenario == "print") {
        bbPrint(String());
        bbPrint(units(u"A\u00E9\u20AC"));
        bbPrint(units(std::u16string(1, 0xD800)));
        bbPrint(units(std::u16string(u"ab\0cd", 5)));
        bbDebugLog(units(u"log"));
    } else if (scenario == "error") {
        bbError(String(arg.c_str()));
    } else if (scenario == "error-units") {
        // U+00E9 is cut to the byte E9, which prints widened as U+FFE9; U+0100 is cut to 0.
        bbError(units(u"caf\u00E9 ab\u0100cd"));
    } else if (scenario == "exit") {
        bbError(String());
    } else if (scenario == "signal") {
        std::raise(std::atoi(arg.c_str()));
    } else if (scenario == "handler") {
        sighandler(std::atoi(arg.c_str()));
    } else if (scenario == "segv") {
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int*>(page) = 1;
    } else if (scenario == "overflow") {
        return overflow(0);
    } else if (scenario == "fpe") {
        volatile int zero = 0;
        volatile int seven = 7;
        volatile int quotient = seven / zero;
        (void)quotient;
    } else if (scenario == "oom") {
        Array<int> huge(1000000000);
        bbPrint(String(huge.Length()));
    } else if (scenario == "debug") {
        // ARG holds the prompt's input; OBJ and ARR stand for a live object's and a live array's address.
        Object* object = new Object();
        Array<int> array(3);
        replace_all(arg, "OBJ", object);
        replace_all(arg, "ARR", array.Body());
        feed_stdin(arg);
        bbError(String(u"boom"));
    }
    return 0;
}
