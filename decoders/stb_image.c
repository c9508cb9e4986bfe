// The one translation unit that compiles Debian's stb_image (libstb is not linked). Only its PNG
// reader, the one format of the game's pictures: fuzzing found its JPEG reader writing past a
// table and its PNM reader overflowing on crafted files. The decoder refuses pictures wider or
// taller than the loader accepts, and any one block it would allocate past twice the decoded
// cap (16-bit samples) and a little more: a small file that claims a huge data chunk then fails
// instead of taking gigabytes.
#include <stdlib.h>

#include "decoders/decode_limits.h"

static void* capped_realloc(void* block, size_t size) {
    if (size > 2 * ZARNOFLICKER_MAX_DECODED_BYTES + ((size_t)1 << 20)) return NULL;
    return realloc(block, size);
}

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_MAX_DIMENSIONS ZARNOFLICKER_MAX_PICTURE_SIDE
#define STBI_MALLOC(size) capped_realloc(NULL, size)
#define STBI_REALLOC(block, size) capped_realloc(block, size)
#define STBI_FREE(block) free(block)
#include <stb/stb_image.h>
