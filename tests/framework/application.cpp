// The framework tests create no application object.
#include "runtime/startup.h"

void bbCreateApplication() {}
