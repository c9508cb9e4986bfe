// Shared by the net test programs: the runtime started once per program, and pumping helpers.
#pragma once

#include <functional>
#include <string>

#include "net/net.h"
#include "tests/support/test_application.h"

// Pumps the event sources until done() holds or the time is up; returns done().
bool pump_until(const std::function<bool()>& done, int timeoutMillis = 10000);
// Pumps for a while, to show that nothing more arrives.
void pump_for(int millis);

// For death tests: runs a fatal call with the debug prompt's input at its end and the console
// on standard error, where EXPECT_EXIT looks.
void fatal_child(const std::function<void()>& call);

// A string of 8-bit text, one unit per byte.
inline String bytes_string(const std::string& bytes) {
    std::u16string units(bytes.begin(), bytes.end());
    for (char16_t& unit : units) unit &= 0xFF;
    return String(units.data(), static_cast<int>(units.size()));
}
