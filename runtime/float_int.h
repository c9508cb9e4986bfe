// Float to int conversion by truncation toward zero that stays defined for every input.
#pragma once

#include <climits>
#include <concepts>

// Out-of-range values saturate and NaN gives 0, where a plain cast is undefined. Values in
// range, the common case, pass two comparisons (which NaN fails).
template <std::floating_point Float>
inline int TruncToInt(Float value) {
    if (value >= Float(-2147483648.0) && value < Float(2147483648.0)) return static_cast<int>(value);
    if (value != value) return 0;
    return value > 0 ? INT_MAX : INT_MIN;
}
