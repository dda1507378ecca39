/*
 * Checks that a TFontStack hands out fonts and looks that match its present state, even when the
 * same slot is filled again or a font is changed in place. The tests push a plain, link or fixed
 * pitch font, change it or the font below, pop, push again and compare the result with what a
 * newly made font would show. TopLook is compared with the top font field by field, with the added
 * styles joined to the font's own.
 */
#include "reader/FontStack.h"
#include "document/SectionList.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Two different colours, so that a link font kept from an earlier push can be told from one made
// for the other colour.
constexpr TColor LinkColour = 0x0000FF;
constexpr TColor OtherLinkColour = 0x00FF00;

class FontStackTest : public testing::Test {
protected:
    FontStackTest()
        : Document(nullptr)
        , Stack(BaseFont())
    {
        Document.SetFonts("Times New Roman", 12, clBtnText, LinkColour, clBtnFace);
    }

    // A new font for each stack, which is handed its ownership. The colour is left at its default,
    // which the first test expects to find again as clWindowText.
    static std::unique_ptr<TMyFont> BaseFont()
    {
        auto font = std::make_unique<TMyFont>();
        font->SetName("Times New Roman");
        font->SetSize(12);
        font->BaseSize = 12;
        return font;
    }

    // Every field the looks are told apart by, as the top look shows them.
    static void ExpectLook(const TSharedLook& look, const TMyFont& font, TFontStyles added)
    {
        EXPECT_EQ(look.Name(), font.Name());
        EXPECT_EQ(look.Size(), font.Size());
        // Added styles join the font's own and replace none: an italic font with fsBold added must
        // look bold and italic.
        EXPECT_EQ(look.Style(), font.Style() | added);
        EXPECT_EQ(look.Color(), font.Color());
        EXPECT_EQ(look.Pitch(), font.Pitch());
        EXPECT_EQ(look.BaseSize, font.BaseSize);
        EXPECT_EQ(look.FixedPitch, font.FixedPitch);
    }

    TSectionList Document;
    TFontStack Stack;
};

// The look of the top font with each set of marks added follows every
// change of the font, also of the fields outside its stamp.
TEST_F(FontStackTest, TopLookFollowsTheTopFont)
{
    // The list needs one element type, hence the casts to int of the single styles.
    for (const int added : { 0, int(fsBold), fsItalic | fsUnderline, int(fsStrikeOut) }) {
        const auto styles = static_cast<TFontStyles>(added);
        ExpectLook(Stack.TopLook(styles), Stack.Top(), styles);
    }
    Stack.Top().SetStyle(fsItalic);
    ExpectLook(Stack.TopLook(fsBold), Stack.Top(), fsBold);
    // The same added style as in the call before, so a look kept from that call would still show a
    // base size of 12.
    Stack.Top().BaseSize = 14;
    ExpectLook(Stack.TopLook(fsBold), Stack.Top(), fsBold);
    Stack.Top().FixedPitch = true;
    ExpectLook(Stack.TopLook(0), Stack.Top(), 0);
    ASSERT_TRUE(Stack.PushFont());
    Stack.Top().SetColor(0x123456);
    ExpectLook(Stack.TopLook(fsBold), Stack.Top(), fsBold);
    Stack.PopFont();
    // The colour set on the pushed font must not have reached the font below it.
    EXPECT_EQ(Stack.TopLook(0).Color(), clWindowText);
}

// A font pushed again on the same font below is the one made before; on a
// changed font below, with another colour or after the slot was changed, it
// is made anew.
TEST_F(FontStackTest, APushedFontFollowsWhatChangedSinceItWasMade)
{
    struct Case {
        const char* What;
        // Runs after the link font was popped, so Top() is the base font here.
        void (*Between)(TFontStack&);
        TColor Colour;
        const char* Name;
        int16_t BaseSize;
    };
    const Case cases[] = {
        { "nothing changed", [](TFontStack&) {}, LinkColour, "Times New Roman", 12 },
        { "another colour", [](TFontStack&) {}, OtherLinkColour, "Times New Roman", 12 },
        { "the face below", [](TFontStack& s) { s.Top().SetName("Arial"); }, LinkColour, "Arial",
            12 },
        { "the base size below, without a new stamp", [](TFontStack& s) { s.Top().BaseSize = 14; },
            LinkColour, "Times New Roman", 14 },
        { "a copy pushed in between",
            [](TFontStack& s) {
                // The copy takes the slot the link font had and leaves it italic. The next link
                // font must show fsUnderline alone.
                s.PushFont();
                s.Top().SetStyle(fsItalic);
                s.PopFont();
            },
            LinkColour, "Times New Roman", 12 },
    };
    for (const Case& c : cases) {
        // A new stack for each case, so that no slot filled by an earlier case is found again.
        TFontStack stack(BaseFont());
        ASSERT_TRUE(stack.PushLinkFont(LinkColour)) << c.What;
        stack.PopFont();
        c.Between(stack);
        ASSERT_TRUE(stack.PushLinkFont(c.Colour)) << c.What;
        const TMyFont& link = stack.Top();
        // The base font counts as 1, the link font makes 2.
        EXPECT_EQ(stack.FontTop(), 2) << c.What;
        EXPECT_EQ(link.Name(), c.Name) << c.What;
        EXPECT_EQ(link.BaseSize, c.BaseSize) << c.What;
        EXPECT_EQ(link.Style(), fsUnderline) << c.What;
        EXPECT_EQ(link.Color(), c.Colour) << c.What;
        ExpectLook(stack.TopLook(fsBold), link, fsBold);
    }
}

TEST_F(FontStackTest, ALinkFontChangedOnTopIsMadeAnew)
{
    ASSERT_TRUE(Stack.PushLinkFont(LinkColour));
    // The change is made to the link font itself while the base font stays as it was, so comparing
    // the font below and the colour asked for would not reveal it.
    Stack.Top().SetColor(0x123456);
    Stack.PopFont();
    ASSERT_TRUE(Stack.PushLinkFont(LinkColour));
    EXPECT_EQ(Stack.Top().Color(), LinkColour);
    EXPECT_EQ(Stack.TopLook(0).Color(), LinkColour);
}

TEST_F(FontStackTest, FixedPitchFontFollowsTheDocumentsSize)
{
    struct Case {
        int16_t DocumentSize;
        int Size;
    };
    // The first size comes twice to cover a repeated push with nothing changed; then 15 must give
    // 13 instead of the 10 made before. BaseSize stays 10 throughout.
    for (const Case c : { Case { 12, 10 }, Case { 12, 10 }, Case { 15, 13 } }) {
        Document.SetFonts("Times New Roman", c.DocumentSize, clBtnText, LinkColour, clBtnFace);
        ASSERT_TRUE(Stack.PushFixedPitchFont(Document));
        const TMyFont& fixed = Stack.Top();
        EXPECT_EQ(fixed.Name(), "Courier New");
        EXPECT_EQ(fixed.BaseSize, 10);
        EXPECT_TRUE(fixed.FixedPitch);
        EXPECT_EQ(fixed.Size(), c.Size);
        ExpectLook(Stack.TopLook(fsItalic), fixed, fsItalic);
        // Brings the stack back to the base font, so that each round pushes onto the same slot.
        Stack.PopFont();
    }
}

TEST_F(FontStackTest, PushesNothingWhenFull)
{
    // Ends when PushFont returns false, which has to happen at Capacity, the base font included.
    while (Stack.PushFont()) { }
    ASSERT_EQ(Stack.FontTop(), TFontStack::Capacity);
    EXPECT_FALSE(Stack.PushLinkFont(LinkColour));
    EXPECT_FALSE(Stack.PushFixedPitchFont(Document));
    EXPECT_EQ(Stack.FontTop(), TFontStack::Capacity);
    // A link font would be underlined, so no style at all shows that the top is still a plain copy
    // of the base font.
    EXPECT_EQ(Stack.Top().Style(), 0);
}

} // namespace
