// The application hook of the test programs and benchmarks: counts how often start-up creates
// the application, and creates none.
#include "tests/support/test_application.h"

int test_applications_created = 0;

void bbCreateApplication() { ++test_applications_created; }
