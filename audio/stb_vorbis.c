// The one translation unit that compiles Debian's stb_vorbis (libstb is not linked, as the host
// compiles stb_image itself).
#include <stb/stb_vorbis.h>
