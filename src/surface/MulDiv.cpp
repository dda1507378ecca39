/*
 * Scales an integer by a fraction, working on 64-bit magnitudes and putting the sign back last.
 */
#include "surface/MulDiv.h"

#include <cstdlib>
#include <limits>

int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0) {
        return -1;
    }
    const int64_t product = static_cast<int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const int64_t num = std::llabs(product);
    const int64_t den = std::llabs(static_cast<int64_t>(c));
    // Adding half the divisor rounds halves up: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 gives -4.
    int64_t quotient = (num + den / 2) / den;
    if (negative) {
        quotient = -quotient;
    }
    if (quotient > std::numeric_limits<int32_t>::max()
        || quotient < std::numeric_limits<int32_t>::min()) {
        return -1;
    }
    return static_cast<int32_t>(quotient);
}
