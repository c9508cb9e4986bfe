/* The largest picture and sound the loaders decode: anything bigger is refused as undecodable,
   so that a small hostile file cannot make the game allocate gigabytes. The fuzz build defines a
   far lower byte cap, so that each input decodes quickly. C and C++ both read this file. */
#pragma once

#include <stddef.h>

/* Bytes of one decoded picture or sound; nothing this game ships comes near it. */
#ifndef ZARNOFLICKER_MAX_DECODED_BYTES
#define ZARNOFLICKER_MAX_DECODED_BYTES ((size_t)256 << 20)
#endif
/* Pixels of a picture's width or height. */
#define ZARNOFLICKER_MAX_PICTURE_SIDE 16384

#ifdef __cplusplus
constexpr size_t kMaxDecodedBytes = ZARNOFLICKER_MAX_DECODED_BYTES;
constexpr int kMaxPictureSide = ZARNOFLICKER_MAX_PICTURE_SIDE;
#endif
