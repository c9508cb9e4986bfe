// Starting the runtime: command line, fatal-signal handler, locale, collector lists, module
// defaults, roots and the application object.
#include "runtime/startup.h"

#include <clocale>
#include <csignal>

#include "runtime/fatal.h"
#include "runtime/gc.h"

int argc;
const char** argv;

int bb_std_main(int count, const char** arguments) {
    argc = count;
    argv = arguments;

    for (int signal : {SIGSEGV, SIGILL, SIGFPE}) {
        struct sigaction action {};
        action.sa_handler = sighandler;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }

    if (!std::setlocale(LC_CTYPE, "en_US.UTF-8")) std::setlocale(LC_CTYPE, "");

    gc_init1();
    bbInit();
    gc_mark();
    bbCreateApplication();
    return 0;
}

int bbMain() {
    bbCreateApplication();
    return 0;
}
