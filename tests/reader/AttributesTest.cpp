/*
 * Checks how attribute values become colours and alignments, and how an attribute list is
 * searched. Some tests call ParseColor or build a list by hand; others run a tag through the lexer
 * first, because the lexer decides whether a value arrives as text or as a number. The fixture's
 * Read returns a reference to the lexer's own list, so its content holds only until the next Read.
 */
#include "markup/Attributes.h"

#include "reader/Lexer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The attribute list of the first tag of a page, as the lexer leaves it.
class AttributesOfTag : public testing::Test {
protected:
    // NextChar has to load the first character before NextToken can start on it. One token is
    // read, so the page must begin with the tag under test.
    const TAttributeList& Read(const std::string& page)
    {
        FPage = page;
        FLexer.Source.OpenMemory(FPage.data(), FPage.size());
        FLexer.Reset();
        FLexer.NextChar();
        FLexer.NextToken();
        return FLexer.AttrList;
    }

private:
    // OpenMemory gets a pointer into this string, so it is a member, declared before the lexer and
    // therefore destroyed after it.
    std::string FPage;
    THtmlLexer FLexer;
};

TEST(ParseColor, Values)
{
    struct Case {
        const char* Text;
        bool Parses;
        TColor Color;
    };
    // Text is in RRGGBB order and the result in 0x00BBGGRR, so "#123456" gives 0x563412. Short
    // text counts as the low digits: "beef" is 00BEEF, with red 0, green BE and blue EF.
    const Case cases[] = {
        { "#FF0000", true, 255 },
        { "FF0000", true, 255 },
        { "#0000FF", true, 16711680 },
        { "#00ff00", true, 0x00FF00 },
        { "#123456", true, 0x563412 },
        { "beef", true, 0xEF0000 | 0xBE00 },
        { "000000", true, 0 },
        { "FF#0000", true, 255 }, // the one "#" may stand anywhere
        { "#FFFFFFFF", true, 0xFFFFFF }, // bits above 24 dropped
        { "red", false, 0 },
        { "##FF0000", false, 0 },
        { "", false, 0 },
        { "#", false, 0 },
        { "#FFFFFFFFF", false, 0 }, // more than 8 digits
        { " #FF0000", false, 0 },
        { "#FF 00 00", false, 0 },
        { "#-1", false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TColor color = 12345;
        EXPECT_EQ(ParseColor(c.Text, color), c.Parses);
        EXPECT_EQ(color, c.Parses ? c.Color : 12345); // a failure leaves the colour alone
    }
}

TEST_F(AttributesOfTag, ColoursThroughTheLexer)
{
    // The same six digits act differently: unquoted they become a number and leave no text to
    // parse, quoted they stay text. A leading "#" keeps an unquoted value as text.
    const TAttributeList& list = Read("<BODY BGCOLOR=000000 TEXT=\"000000\" LINK=#0000FF>");
    TColor color = clBtnFace;
    ASSERT_NE(list.FindAttribute(hsBgColor), nullptr);
    EXPECT_FALSE(ParseColor(list.FindAttribute(hsBgColor)->Name, color)); // read as the number 0
    ASSERT_NE(list.FindAttribute(hsText), nullptr);
    EXPECT_TRUE(ParseColor(list.FindAttribute(hsText)->Name, color));
    EXPECT_EQ(color, clBlack);
    ASSERT_NE(list.FindAttribute(hsLink), nullptr);
    EXPECT_TRUE(ParseColor(list.FindAttribute(hsLink)->Name, color));
    EXPECT_EQ(color, 16711680);
}

TEST_F(AttributesOfTag, Alignments)
{
    struct Case {
        const char* Page;
        THorzAlign Align;
        TVertAlign VAlign; // with the default Middle
    };
    const Case cases[] = {
        { "<TD>", THorzAlign::None, TVertAlign::Middle },
        { "<TD ALIGN=left VALIGN=top>", THorzAlign::Left, TVertAlign::Top },
        { "<TD ALIGN=Center VALIGN=MIDDLE>", THorzAlign::Centre, TVertAlign::Middle },
        { "<TD ALIGN=\"RIGHT\" VALIGN='Bottom'>", THorzAlign::Right, TVertAlign::Bottom },
        { "<TD ALIGN=middle VALIGN=center>", THorzAlign::None, TVertAlign::Middle },
        // Exact apart from case.
        { "<TD ALIGN=\"center \" VALIGN=\"top \">", THorzAlign::None, TVertAlign::Middle },
        // Numbers leave the string empty.
        { "<TD ALIGN=3 VALIGN=2>", THorzAlign::None, TVertAlign::Middle },
        // The first counts.
        { "<TD ALIGN=left ALIGN=right VALIGN=bottom VALIGN=top>", THorzAlign::Left,
            TVertAlign::Bottom },
        { "<TD ALIGN VALIGN>", THorzAlign::None, TVertAlign::Middle },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Page);
        const TAttributeList& list = Read(c.Page);
        EXPECT_EQ(GetAlignAttr(list), c.Align);
        EXPECT_EQ(GetVAlignAttr(list, TVertAlign::Middle), c.VAlign);
    }
    // The default here is Bottom, not the table's Middle, which shows that an unknown value yields
    // the caller's default and not a fixed one.
    EXPECT_EQ(GetVAlignAttr(Read("<TD VALIGN=baseline>"), TVertAlign::Bottom), TVertAlign::Bottom);
}

// The earliest added attribute of a kind wins, and a kind that is absent gives null, also in an
// empty or cleared list.
TEST(AttributeList, FindAttribute)
{
    TAttributeList list;
    EXPECT_EQ(list.FindAttribute(hsHref), nullptr);
    list.Add(std::make_unique<TAttribute>(hsName, 0, "first"));
    list.Add(std::make_unique<TAttribute>(hsHref, 0, "a"));
    list.Add(std::make_unique<TAttribute>(hsName, 0, "second"));
    ASSERT_NE(list.FindAttribute(hsName), nullptr);
    EXPECT_EQ(list.FindAttribute(hsName)->Name, "first");
    EXPECT_EQ(list.FindAttribute(hsSrc), nullptr);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.FindAttribute(hsName), nullptr);
}

// The constructor drops the 45 surplus characters without an error.
TEST(AttributeList, NameBoundedTo255)
{
    const TAttribute attribute(hsAlt, 0, std::string(300, 'x'));
    EXPECT_EQ(attribute.Name, std::string(255, 'x'));
}

} // namespace
