// Starting the runtime: command line, fatal-signal handler, locale, collector lists, module
// defaults, roots and the application object.
#include "runtime/startup.h"

#include <signal.h>

#include <clocale>
#include <csignal>

#include "runtime/fatal.h"
#include "runtime/gc.h"

int argc;
const char** argv;

namespace {

// The fatal-signal handler runs on a stack of its own, so a stack overflow still reaches it.
void use_signal_stack() {
    static char stack[64 * 1024];
    stack_t alternate{};
    alternate.ss_sp = stack;
    alternate.ss_size = sizeof stack;
    sigaltstack(&alternate, nullptr);
}

}  // namespace

int bb_std_main(int count, const char** arguments) {
    argc = count;
    argv = arguments;

    use_signal_stack();
    for (int signal : {SIGSEGV, SIGILL, SIGFPE}) {
        struct sigaction action {};
        action.sa_handler = sighandler;
        action.sa_flags = SA_ONSTACK;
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
