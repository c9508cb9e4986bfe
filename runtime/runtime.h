// The language runtime: collected objects and the collector, strings, arrays, the generic
// containers, start-up, console output and fatal errors, random numbers and math helpers.
#pragma once

#include "runtime/array.h"
#include "runtime/bbstring.h"
#include "runtime/containers.h"
#include "runtime/fatal.h"
#include "runtime/float_int.h"
#include "runtime/gc.h"
#include "runtime/object.h"
#include "runtime/random.h"
#include "runtime/startup.h"
#include "runtime/wrapping.h"
