// File names between String and the platform's UTF-8 bytes. Unlike the console encoding, a
// surrogate pair becomes one four-byte sequence, so any name the platform gives comes back intact.
#pragma once

#include <string>

#include "runtime/bbstring.h"

std::string PathToUtf8(const String& path);
// Invalid bytes become one unit each, as 8-bit text would.
String PathFromUtf8(const std::string& bytes);
