// The data module: asset names become data-folder names.
#pragma once

#include "runtime/bbstring.h"

// A plain relative name gets the "vorlan://data/" prefix; names with a scheme or a drive, and
// names starting with "./" or "/", stay as they are.
String bb_data_FixDataPath(String path);
