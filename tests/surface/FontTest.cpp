/*
 * Checks the two promises a font makes to its users: a listener hears of real changes, and the
 * stored name and stamp tell fonts apart. The fixture counts calls of the font's listener, and a
 * canvas that counts its own notifications shows that the same chain reaches a canvas through its
 * Font member.
 */
#include "surface/Font.h"

#include "support/TestMetrics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

class FontTest : public testing::Test {
protected:
    FontTest()
    {
        // The listener captures this fixture, so a copy of the font that kept it would count here
        // too.
        Font.OnChange = [this] { ++Changes; };
    }
    TFont Font;
    int Changes = 0;
};

TEST_F(FontTest, EveryChangeNotifiesOnceAndNoChangeNotifiesNothing)
{
    struct Case {
        const char* What;
        std::function<void(TFont&)> Change;
        int Expected;
    } cases[] = {
        { "name", [](TFont& f) { f.SetName("Arial"); }, 1 },
        { "same name", [](TFont& f) { f.SetName(f.Name()); }, 0 },
        { "size", [](TFont& f) { f.SetSize(f.Size() + 2); }, 1 },
        { "same size", [](TFont& f) { f.SetSize(f.Size()); }, 0 },
        { "style", [](TFont& f) { f.SetStyle(fsBold | fsUnderline); }, 1 },
        { "same style", [](TFont& f) { f.SetStyle(f.Style()); }, 0 },
        { "colour", [](TFont& f) { f.SetColor(clRed); }, 1 },
        { "pitch", [](TFont& f) { f.SetPitch(TFontPitch::fpFixed); }, 1 },
        { "assign", [](TFont& f) { f.Assign(TFont()); }, 1 },
    };
    // The cases share one font and run in order: "same name" sets the name left by "name", and
    // "assign" meets a font that the earlier cases have changed.
    for (const Case& c : cases) {
        Changes = 0;
        c.Change(Font);
        EXPECT_EQ(Changes, c.Expected) << c.What;
    }
}

TEST_F(FontTest, CopiesTakeTheLookButNotTheListener)
{
    Font.SetName("Courier New");
    Font.SetSize(9);
    Font.SetStyle(fsItalic);
    Font.SetColor(clNavy);
    Font.SetPitch(TFontPitch::fpFixed);

    TFont copy(Font);
    EXPECT_TRUE(copy.SameLook(Font));
    EXPECT_EQ(copy.Color(), clNavy);
    EXPECT_FALSE(copy.OnChange);

    TFont other;
    other.SetName("Arial");
    Changes = 0;
    // Several properties change at once, yet the listener is called once, not once per property.
    Font = other;
    EXPECT_EQ(Font.Name(), "Arial");
    EXPECT_EQ(Font.Pitch(), TFontPitch::fpDefault);
    EXPECT_EQ(Changes, 1) << "an assigned font keeps its own listener";
}

// Fonts are told apart by their stored name and their stamp, so both must
// follow what the font is: equal names share one stored name; every change,
// and only a change, gives a new stamp, and copies take their source's.
TEST_F(FontTest, EqualNamesAreStoredOnceAndChangesAreStamped)
{
    TFont other;
    // Joined at run time, so this text does not share storage with the literal below; equal keys
    // must come from the font's own store.
    Font.SetName(std::string("Ar") + "ial");
    other.SetName("Arial");
    EXPECT_EQ(Font.NameKey(), other.NameKey());
    EXPECT_TRUE(Font.SameLook(other));
    other.SetName("Arial Black");
    EXPECT_NE(Font.NameKey(), other.NameKey());
    EXPECT_EQ(other.Name(), "Arial Black");
    EXPECT_FALSE(Font.SameLook(other));

    const uint64_t before = Font.Stamp();
    // Setting the present values again must leave the stamp alone.
    Font.SetSize(Font.Size());
    Font.SetName("Arial");
    EXPECT_EQ(Font.Stamp(), before);
    Font.SetColor(clRed);
    EXPECT_NE(Font.Stamp(), before);

    TFont copy(Font);
    EXPECT_EQ(copy.Stamp(), Font.Stamp());
    copy.SetStyle(fsBold);
    EXPECT_NE(copy.Stamp(), Font.Stamp());
    other = Font;
    EXPECT_EQ(other.Stamp(), Font.Stamp());
    EXPECT_TRUE(other.SameLook(Font));
    other.SetPitch(TFontPitch::fpFixed);
    EXPECT_NE(other.Stamp(), Font.Stamp());
    // Both fonts started from the same stamp and were changed once each. Their new stamps must
    // still differ, so a change counter kept per font would not do.
    EXPECT_NE(other.Stamp(), copy.Stamp());
}

// A canvas that counts how often it is told to select a new font.
class TFontCountingCanvas : public TRecordingCanvas {
public:
    int Selected = 0;

protected:
    void FontChanged() override { ++Selected; }
};

TEST(CanvasFontTest, CanvasHearsEveryChangeOfItsFont)
{
    TFontCountingCanvas canvas;
    canvas.Font.SetSize(14);
    TFont bold;
    bold.SetStyle(fsBold);
    canvas.Font = bold;
    canvas.Font.SetColor(clRed);
    // One call each for the size, the assignment and the colour. The third shows that the
    // assignment left the canvas's listener in place.
    EXPECT_EQ(canvas.Selected, 3);
    EXPECT_EQ(canvas.Font.Style(), fsBold);
}

} // namespace
