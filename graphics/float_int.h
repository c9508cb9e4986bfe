// Float to int conversion by truncation toward zero that stays defined for every input.
#pragma once

#include <cmath>
#include <climits>

// Out-of-range values saturate and NaN gives 0, where a plain cast is undefined. Values in
// range, the common case, pass two comparisons (which NaN fails).
inline int TruncToInt(float value) {
    if (value >= -2147483648.0f && value < 2147483648.0f) return static_cast<int>(value);
    if (std::isnan(value)) return 0;
    return value > 0.0f ? INT_MAX : INT_MIN;
}
