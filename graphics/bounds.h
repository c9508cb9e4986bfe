// Range checks that keep pixel transfers inside their surfaces and arrays.
#pragma once

// A non-empty rectangle that lies inside a width x height area.
inline bool RectangleInside(int x, int y, int w, int h, int width, int height) {
    return x >= 0 && y >= 0 && w > 0 && h > 0 && static_cast<long long>(x) + w <= width &&
           static_cast<long long>(y) + h <= height;
}

// An array of `length` ints holds h rows of w ints from offset onwards, pitch ints apart.
inline bool RowsInside(int length, int offset, int w, int h, int pitch) {
    return offset >= 0 && pitch >= 0 && w > 0 && h > 0 &&
           offset + static_cast<long long>(h - 1) * pitch + w <= length;
}
