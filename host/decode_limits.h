// The largest picture and sound the loaders decode: anything bigger is refused as undecodable,
// so that a small hostile file cannot make the game allocate gigabytes. The fuzz build defines a
// far lower byte cap, so that each input decodes quickly.
#pragma once

#include <cstddef>

#ifndef ZARNOFLICKER_MAX_DECODED_BYTES
#define ZARNOFLICKER_MAX_DECODED_BYTES (size_t{256} << 20)
#endif

// Bytes of one decoded picture or sound; nothing this game ships comes near it.
constexpr size_t kMaxDecodedBytes = ZARNOFLICKER_MAX_DECODED_BYTES;
// Pixels of a picture's width or height.
constexpr int kMaxPictureSide = 16384;
