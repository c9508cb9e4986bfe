// Console output, fatal errors and the debug prompt.
//
// The fatal path (message, prompt, reading commands) writes and reads with write(2) and
// read(2) only and allocates nothing, so a signal handler can run it.
#include "runtime/fatal.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/gc.h"
#include "runtime/object.h"

const char* dbg_info = nullptr;
String dbg_exstack;

namespace {

// ---------------------------------------------------------------- raw output

void write_all(int fd, const char* bytes, size_t n) {
    while (n > 0) {
        ssize_t written = write(fd, bytes, n);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes += written;
        n -= static_cast<size_t>(written);
    }
}

void write_text(int fd, const char* text) { write_all(fd, text, std::strlen(text)); }

// The bytes that bbPrint writes for 8-bit text widened as signed bytes: bytes below 0x80 as
// themselves, the others as the three-byte form of units 0xFF80..0xFFFF.
void write_widened(int fd, const char* text) {
    for (; *text; ++text) {
        unsigned char byte = static_cast<unsigned char>(*text);
        if (byte < 0x80) {
            write_all(fd, text, 1);
        } else {
            unsigned unit = 0xFF00u | byte;
            char encoded[3] = {static_cast<char>(0xE0 | (unit >> 12)), static_cast<char>(0x80 | ((unit >> 6) & 0x3F)),
                               static_cast<char>(0x80 | (unit & 0x3F))};
            write_all(fd, encoded, 3);
        }
    }
}

// ---------------------------------------------------------------- the prompt's input

// One line of at most 255 bytes from standard input, cut at its line feed. End of input, a
// read error or a line too long for the buffer end the process with status -1.
void read_command(char (&line)[256]) {
    size_t n = 0;
    while (n < sizeof line - 1) {
        char c;
        ssize_t got = read(STDIN_FILENO, &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) _exit(-1);
        if (c == '\n') {
            line[n] = 0;
            return;
        }
        line[n++] = c;
    }
    _exit(-1);
}

// A hexadecimal address as "%p" reads it (optional white space and 0x). False when the text
// holds no digits.
bool parse_address(const char* text, uintptr_t& address) {
    while (*text == ' ' || *text == '\t') ++text;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text += 2;
    address = 0;
    bool digits = false;
    for (;; ++text, digits = true) {
        char c = *text;
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            break;
        }
        address = address << 4 | digit;
    }
    return digits;
}

[[noreturn]] void unknown_command(const char* line) {
    write_text(STDOUT_FILENO, "????? ");
    write_text(STDOUT_FILENO, line);
    write_text(STDOUT_FILENO, " ?????");
    _exit(-1);
}

// The "@" command: prints the debug text of a live collected object. Only addresses the
// collector holds are followed; any other is refused like an unknown command.
void show_object(const char* line) {
    uintptr_t address;
    if (!parse_address(line + 1, address)) unknown_command(line);
    if (address == 0) {
        dbg_print(String());
        return;
    }
    const void* p = reinterpret_cast<const void*>(address);
    Object* object = gc_holds(p) ? dynamic_cast<Object*>(static_cast<gc_object*>(const_cast<void*>(p))) : nullptr;
    if (!object) unknown_command(line);
    dbg_print(object->debug());
}

[[noreturn]] void fatal_loop(const char* message) {
    for (;;) {
        write_text(STDOUT_FILENO, "Vorlan Runtime Error : ");
        write_widened(STDOUT_FILENO, message);
        write_text(STDOUT_FILENO, "\n");
        if (dbg_info && *dbg_info) {
            write_widened(STDOUT_FILENO, dbg_info);
            write_text(STDOUT_FILENO, "\n");
        }
        write_text(STDOUT_FILENO, "\n");
        dbg_stop();
    }
}

const char* signal_message(int signal) {
    switch (signal) {
        case SIGFPE: return "Floating point exception";
        case SIGSEGV: return "Memory access violation";
        case SIGILL: return "Illegal instruction";
        default: return "Unknown signal";
    }
}

}  // namespace

// ---------------------------------------------------------------- console output

int bbPrint(String text) {
    static std::string line;
    line = text.ToUtf8();
    line += '\n';
    // Written as one zero-terminated text: a U+0000 unit ends the output there.
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
    return 0;
}

int bbDebugLog(String text) { return bbPrint(text); }

int dbg_print(String text) {
    char buffer[256];
    size_t n = 0;
    for (int i = 0; i < text.Length(); ++i) {
        buffer[n++] = static_cast<char>(text[i] & 0xFF);
        if (n == sizeof buffer) {
            write_all(STDERR_FILENO, buffer, n);
            n = 0;
        }
    }
    write_all(STDERR_FILENO, buffer, n);
    write_text(STDERR_FILENO, "\n");
    return 0;
}

String dbg_stacktrace() {
    if (!dbg_info || !*dbg_info) return String();
    return String(dbg_info) + String(u"\n");
}

void dbg_callstack() {}

// ---------------------------------------------------------------- fatal errors

void bbError(String message) {
    if (message.Length() == 0) {
        std::fflush(stdout);
        std::exit(0);
    }
    dbg_error(message.ToBytes().c_str());
}

void dbg_error(const char* message) {
    std::fflush(stdout);
    fatal_loop(message);
}

void sighandler(int signal) { fatal_loop(signal_message(signal)); }

void bbFatalOutOfMemory(long long bytes) {
    char message[80];
    std::snprintf(message, sizeof message, "Out of memory (%lld bytes requested)", bytes);
    dbg_error(message);
}

// ---------------------------------------------------------------- the debug prompt

int dbg_stop() {
    write_text(STDERR_FILENO, "{{~~");
    write_text(STDERR_FILENO, dbg_info ? dbg_info : "(null)");
    write_text(STDERR_FILENO, "~~}}\n");
    dbg_print(String());
    for (;;) {
        char line[256];
        read_command(line);
        switch (line[0]) {
            case '?':
                break;
            case '@':
                show_object(line);
                break;
            case 'e':
            case 'l':
            case 'r':
            case 's':
                return 0;
            case 'q':
                _exit(0);
            default:
                unknown_command(line);
        }
    }
}

int bbDebugStop() { return dbg_stop(); }
