/*
 * Checks that a string is cut to a limit counted in bytes, with zero bytes and bytes above 127
 * counted like the rest.
 */
#include "surface/BoundedString.h"

#include <gtest/gtest.h>

namespace {

TEST(BoundedStringTest, CutsTheExcessSilently)
{
    struct Case {
        std::string Text;
        std::size_t Limit;
        std::string Expected;
    } cases[] = {
        { "", 33, "" },
        { "Arial", 33, "Arial" },
        { "abc", 3, "abc" },
        { "abcdef", 3, "abc" },
        { "abc", 0, "" },
        { std::string("a\0b", 3), 2, std::string("a\0", 2) },
        { "\xE9\xE8\xE0", 2, "\xE9\xE8" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bounded(c.Text, c.Limit), c.Expected) << c.Text << " to " << c.Limit;
    }
    // 300 bytes are cut to 255, the longest text under the short string limit.
    EXPECT_EQ(Bounded(std::string(300, 'x'), MaxShortString).size(), 255u);
}

} // namespace
