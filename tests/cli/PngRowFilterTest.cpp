// Rows are filtered byte for byte as the difference from the row above, at
// every width: the pixels done four at a time and the few left over alike.

#include "cli/PngRowFilter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

std::vector<unsigned char> Expected(
    const std::vector<uint32_t>& row, const std::vector<uint32_t>* above)
{
    std::vector<unsigned char> bytes { 2 };
    for (std::size_t x = 0; x < row.size(); ++x) {
        const uint32_t up = above ? (*above)[x] : 0;
        for (const int shift : { 16, 8, 0 }) {
            bytes.push_back(
                static_cast<unsigned char>(((row[x] >> shift) & 0xFF) - ((up >> shift) & 0xFF)));
        }
    }
    return bytes;
}

TEST(PngRowFilterTest, EveryWidthGivesTheDifferenceFromTheRowAbove)
{
    std::mt19937 random(7);
    for (const int width : { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 31, 800 }) {
        SCOPED_TRACE(width);
        std::vector<uint32_t> row(static_cast<std::size_t>(width));
        std::vector<uint32_t> above(row.size());
        for (std::size_t x = 0; x < row.size(); ++x) {
            row[x] = 0xFF000000 | (random() & 0xFFFFFF);
            above[x] = 0xFF000000 | (random() & 0xFFFFFF);
        }
        // A guard byte after the row shows a write past its end.
        const std::size_t length = 1 + 3 * row.size();
        for (const std::vector<uint32_t>* up :
            { static_cast<std::vector<uint32_t>*>(nullptr), &above }) {
            std::vector<unsigned char> out(length + 1, 0xA5);
            FilterRowUp(row.data(), up ? up->data() : nullptr, width, out.data());
            EXPECT_EQ(out.back(), 0xA5);
            out.pop_back();
            EXPECT_EQ(out, Expected(row, up));
        }
    }
}

} // namespace
