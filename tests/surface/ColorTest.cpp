/*
 * Pins down the colour numbers: system colours are negative, explicit ones hold red in the lowest
 * byte, and ColorToRGB turns both into a plain 24-bit value.
 */
#include "surface/Color.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ColorTest, SystemColoursAreMinusTheirNumberPlusOne)
{
    // Number 15 becomes -(15 + 1) = -16, so that number 0 is still negative and differs from the
    // explicit colour 0.
    EXPECT_EQ(clBtnFace, -16);
    EXPECT_EQ(clBtnShadow, -17);
    EXPECT_EQ(clBtnText, -19);
    EXPECT_EQ(clBtnHighlight, -21);
}

TEST(ColorTest, ColorToRGBUsesTheWindows31DefaultScheme)
{
    struct Case {
        const char* What;
        TColor Color;
        TColor Expected;
    } cases[] = {
        { "button face", clBtnFace, 0xC0C0C0 },
        { "button shadow", clBtnShadow, 0x808080 },
        { "button highlight", clBtnHighlight, 0xFFFFFF },
        { "button text", clBtnText, 0x000000 },
        { "window", clWindow, 0xFFFFFF },
        { "window text", clWindowText, 0x000000 },
        { "active caption", clActiveCaption, 0x800000 },
        { "application workspace", clAppWorkSpace, 0xE8FFFF },
        { "explicit colour", 0x123456, 0x123456 },
        { "explicit colour with flags above 24 bits", 0x02123456, 0x123456 },
        { "system colour past the table", SystemColor(SystemColorCount), clBlack },
        { "most negative value", std::numeric_limits<TColor>::min(), clBlack },
    };
    for (const Case& c : cases) {
        // Expected values read blue, green, red: 0x800000 is a dark blue. The last two cases lie
        // outside the table and give black; the most negative value also has no positive
        // counterpart in its type.
        EXPECT_EQ(ColorToRGB(c.Color), c.Expected) << c.What;
    }
}

TEST(ColorTest, ComponentsAreRedLowBlueHigh)
{
    EXPECT_EQ(RGB(0x11, 0x22, 0x33), 0x332211);
    EXPECT_EQ(GetRValue(0x332211), 0x11);
    EXPECT_EQ(GetGValue(0x332211), 0x22);
    EXPECT_EQ(GetBValue(0x332211), 0x33);
}

} // namespace
