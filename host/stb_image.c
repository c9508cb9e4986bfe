// The one translation unit that compiles Debian's stb_image (libstb is not linked, as the audio
// module compiles stb_vorbis itself).
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
