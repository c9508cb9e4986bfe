// The test programs' application hook: counts how often start-up creates the application.
#include "tests/runtime/test_application.h"

int test_applications_created = 0;

void bbCreateApplication() { ++test_applications_created; }
