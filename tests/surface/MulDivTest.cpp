/*
 * Checks the scaling helper, which multiplies, divides and rounds, and the helper that cuts a
 * number to 16 signed bits. Halves round away from zero, and the sign follows the three operands
 * together.
 */
#include "surface/MulDiv.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(MulDivTest, RoundsToNearestWithHalvesAwayFromZero)
{
    struct Case {
        int32_t A;
        int32_t B;
        int32_t C;
        int32_t Expected;
    } cases[] = {
        { 12, 96, 72, 16 }, { 10, 96, 72, 13 }, // 13.33
        { 8, 96, 72, 11 }, // 10.67
        { 3, 1, 2, 2 }, // 1.5
        { -3, 1, 2, -2 }, { 3, -1, 2, -2 }, { 3, 1, -2, -2 }, { -3, -1, 2, 2 }, { -3, 1, -2, 2 },
        { 5, 1, 4, 1 }, // 1.25
        { 7, 1, 4, 2 }, // 1.75
        { -5, 1, 4, -1 }, { -7, 1, 4, -2 }, { 1, 1, 2, 1 }, // 0.5
        { -1, 1, 2, -1 }, { 1, 1, 3, 0 }, { 0, 5, -7, 0 },
        { 50, 601, 100, 301 }, // 300.5: a percentage of an odd width
    };
    for (const Case& c : cases) {
        // Worked through: 50 * 601 / 100 = 300.5 gives 301, and -5 / 4 = -1.25 gives -1.
        EXPECT_EQ(MulDiv(c.A, c.B, c.C), c.Expected) << c.A << " * " << c.B << " / " << c.C;
    }
}

TEST(MulDivTest, ProductIsWideButTheResultIsThirtyTwoBits)
{
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    // The product, 4294967294, does not fit in 32 bits; only the quotient has to.
    EXPECT_EQ(MulDiv(max, 2, 2), max);
    EXPECT_EQ(MulDiv(32767, 32767, 1), 1073676289);
    EXPECT_EQ(MulDiv(65536, 65536, 1), -1) << "overflow is reported as -1";
    EXPECT_EQ(
        MulDiv(std::numeric_limits<int32_t>::min(), 1, 1), std::numeric_limits<int32_t>::min());
    // The true result, 2147483648, is one above the largest value. Since -1 is also an ordinary
    // result, as for -1 * 1 / 2, it does not prove an error.
    EXPECT_EQ(MulDiv(std::numeric_limits<int32_t>::min(), -1, 1), -1);
}

TEST(MulDivTest, ZeroDivisorGivesMinusOne)
{
    EXPECT_EQ(MulDiv(10, 10, 0), -1);
}

TEST(Low16Test, KeepsTheLowSixteenBitsAsASignedValue)
{
    struct Case {
        int32_t Value;
        int16_t Expected;
    } cases[] = {
        { 0, 0 },
        { 32767, 32767 },
        { 32768, -32768 },
        { 40000, -25536 },
        { 65535, -1 },
        { 65536, 0 },
        { 65636, 100 },
        { -32769, 32767 },
        { -1, -1 },
    };
    for (const Case& c : cases) {
        // Values wrap by 65536: 40000 becomes 40000 - 65536 = -25536, and 65636 becomes 100.
        EXPECT_EQ(Low16(c.Value), c.Expected) << c.Value;
    }
}

} // namespace
