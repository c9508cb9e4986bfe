// Probe program for the console and fatal-error tests: `fatal_probe SCENARIO [ARG]`.
#include <csignal>
#include <cstring>

#include "runtime/runtime.h"

void bbCreateApplication() {}

int main(int count, char** arguments) {
    bb_std_main(count, const_cast<const char**>(arguments));
    const char* scenario = count > 1 ? arguments[1] : "";
    const char* arg = count > 2 ? arguments[2] : "";
    if (std::strcmp(scenario, "error") == 0) bbError(String(arg));
    if (std::strcmp(scenario, "signal") == 0) std::raise(std::atoi(arg));
    return 0;
}
