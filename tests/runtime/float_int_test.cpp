#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "runtime/float_int.h"

// Single and double precision truncate alike: toward zero, the int range's ends beyond it,
// NaN to 0.
TEST(TruncToInt, TruncatesTowardZeroAndSaturates) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        int expected;
    };
    const Case cases[] = {
        {0.0, 0},           {-0.0, 0},           {2.9, 2},          {-2.9, -2},
        {2147483520.0, 2147483520},              {-2147483648.0, INT_MIN},
        {2147483648.0, INT_MAX},                 {-2147483904.0, INT_MIN},
        {1e30, INT_MAX},    {-1e30, INT_MIN},    {inf, INT_MAX},    {-inf, INT_MIN},
        {nan, 0},           {-nan, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruncToInt(static_cast<float>(c.value)), c.expected) << c.value << " as a float";
        EXPECT_EQ(TruncToInt(c.value), c.expected) << c.value;
    }
    // Doubles between the int range's ends and the next whole numbers outside it.
    EXPECT_EQ(TruncToInt(2147483647.75), INT_MAX);
    EXPECT_EQ(TruncToInt(-2147483648.75), INT_MIN);
    EXPECT_EQ(TruncToInt(2147483646.5), 2147483646);
}
