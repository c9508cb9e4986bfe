// Float to int conversion by truncation toward zero that stays defined for every input.
#pragma once

#include <cmath>
#include <climits>

// Out-of-range values saturate and NaN gives 0, where a plain cast is undefined.
inline int TruncToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}
