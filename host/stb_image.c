// The one translation unit that compiles Debian's stb_image (libstb is not linked). The decoder
// itself refuses pictures wider or taller than the loader accepts.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>
