// The one translation unit that compiles Debian's stb_vorbis (libstb is not linked).
#include <stb/stb_vorbis.h>
