/*
 * Checks how HTML is broken into the blocks of a document: sections of text, paragraph and heading
 * spaces, rules and list items. A table of cases runs through one parameterized test that reads
 * the HTML and compares a text form of the resulting blocks. The separate tests look at what that
 * form does not show: document colours, fonts, alignment, the bounded font stack, and what remains
 * when reading fails. Reading fills the fixture's Document, Anchors and Page, so tests that read
 * several pages in a loop clear what they examine before each one.
 */
#include "BuilderTestPage.h"

#include "reader/ParseError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Expected holds one string per block, in document order, so an extra empty section fails a case
// just as wrong text does. What is printed on failure to tell the cases apart.
struct BlockCase {
    const char* What;
    const char* Html;
    Lines Expected;
};

// S marks plain sections, U bullets, O numbered items and D definition lists; the digit is the
// level and #n the item number. A page that begins with a list or heading still yields the empty
// section opened before it: <OL START=5><LI>a<LI>b</OL> gives "S0 ", then items 5 and 6.
const BlockCase BlockCases[] = {
    { "text before BODY is dropped", "<TITLE>T</TITLE>before<BODY>after", { "S0 after" } },
    { "BODY after a paragraph changes nothing", "a<P><BODY>b", { "S0 a", "P", "S0 b" } },
    { "BODY after a rule changes nothing", "a<HR><BODY>b", { "S0 a", "HR", "S0 b" } },
    { "BODY after one block keeps the open text", "a<BR>x<BODY>b", { "S0 a", "S0 xb" } },
    { "paragraph tags and white space give one space", "a<P> \n <P>\n<P>b",
        { "S0 a", "P", "S0 b" } },
    { "the blanks after a paragraph tag go", "a<P>   b", { "S0 a", "P", "S0 b" } },
    { "two breaks give one break and an empty section", "a<BR><BR>b", { "S0 a", "S0 ", "S0 b" } },
    { "a heading has a space before and after", "<H1>Title</H1>text",
        { "S0 ", "H1", "S0 Title", "H1", "S0 text" } },
    { "the end tag's level sizes the space after", "<H1>x</H2>y",
        { "S0 ", "H1", "S0 x", "H2", "S0 y" } },
    { "a heading without a level gives level 0", "<H7>x</H7>y",
        { "S0 ", "H0", "S0 x", "H0", "S0 y" } },
    { "a heading end without a heading is ignored", "a</H1>b", { "S0 ab" } },
    { "LI outside a list joins the text", "a<LI>b", { "S0 ab" } },
    { "OL START numbers from its value", "<OL START=5><LI>a<LI>b</OL>",
        { "S0 ", "O1#5 a", "O1#6 b" } },
    { "a negative START is ignored", "<OL START=-1><LI>a<LI>b</OL>",
        { "S0 ", "O1#1 a", "O1#2 b" } },
    { "START=0 numbers from 0", "<OL START=0><LI>a</OL>", { "S0 ", "O1#0 a" } },
    { "terms one level left of definitions", "<DL><DT>term<DD>definition</DL>",
        { "S0 ", "D0 term", "D1 definition" } },
    { "nested lists give levels 1, 2, 1", "<UL><LI>a<UL><LI>b</UL><LI>c</UL>",
        { "S0 ", "U1 a", "U2 b", "U1 c" } },
    { "any list end closes the innermost list", "<OL><LI>a<UL><LI>b</OL><LI>c</OL>",
        { "S0 ", "O1#1 a", "U2 b", "O1#2 c" } },
    { "text before the first item stays in the open section", "a<UL>b<LI>c</UL>",
        { "S0 ab", "U1 c" } },
    { "text after a list starts a new section", "<UL><LI>a</UL>b", { "S0 ", "U1 a", "S0 b" } },
    { "a block quote raises the level and gives bullets",
        "<BLOCKQUOTE>quote<LI>item</BLOCKQUOTE>after",
        { "S0 ", "S1 quote", "U1 item", "S0 after" } },
    { "lists in a block quote are one level deeper", "<BLOCKQUOTE><UL><LI>a</UL>b</BLOCKQUOTE>",
        { "S0 ", "U2 a", "S1 b" } },
    { "rules and tables are ignored in lists", "<UL><LI>a <HR>b <TABLE><TR><TD>c</TD></TABLE></UL>",
        { "S0 ", "U1 a b c" } },
    { "a rule closes the section", "a<HR>b", { "S0 a", "HR", "S0 b" } },
    { "everything after </BODY> is ignored", "<BODY>a</BODY>b<P>c<HR>", { "S0 a" } },
    { "an unclosed list ends at the end of the text", "<UL><LI>a<UL><LI>b",
        { "S0 ", "U1 a", "U2 b" } },
    { "stray characters are dropped", "a > b\xFF", { "S0 a b" } },
};

class BuilderBlocks : public BuilderPage, public testing::WithParamInterface<BlockCase> { };

TEST_P(BuilderBlocks, GivesTheBlocks)
{
    Read(GetParam().Html);
    EXPECT_EQ(Blocks(), GetParam().Expected) << GetParam().What;
}

INSTANTIATE_TEST_SUITE_P(Cases, BuilderBlocks, testing::ValuesIn(BlockCases));

using BuilderBody = BuilderPage;

TEST_F(BuilderBody, SetsTheColoursOfTheDocumentAndItsText)
{
    // Counts the notifications, because the test also requires that a tag with several attributes
    // reports the background once.
    int backgroundChanges = 0;
    Document.OnBackgroundChange = [&](TSectionList*) { ++backgroundChanges; };
    // The LINK value has no # but is quoted, and it still parses as a colour. The digits are read
    // as red, green, blue, so #000080 is navy and FF0000 is red.
    Read("<BODY BGCOLOR=#FFFFFF TEXT=#000080 LINK='FF0000' BACKGROUND=paper.gif>text");
    EXPECT_EQ(Document.Background, clWhite);
    EXPECT_EQ(backgroundChanges, 1);
    EXPECT_EQ(Document.FontColor, clNavy);
    EXPECT_EQ(Document.HotSpotColor, clRed);
    EXPECT_EQ(Document.BackgroundImageName, "paper.gif");
    // The text colour must reach the font of the run as well as the document's own setting.
    EXPECT_EQ(RunFont(0, 0).Color(), clNavy);
}

TEST_F(BuilderBody, IgnoresColoursThatDoNotParse)
{
    // Unquoted, 000000 is a number, which is no colour.
    Read("<BODY BGCOLOR=000000 TEXT=red LINK=#12345G>text");
    // The three values fail in different ways: a number, a colour name and a digit that is not
    // hexadecimal. Each setting must keep its default.
    EXPECT_EQ(Document.Background, clBtnFace);
    EXPECT_EQ(Document.FontColor, clBtnText);
    EXPECT_EQ(Document.HotSpotColor, clBlue);
}

TEST_F(BuilderBody, ChangesNothingOnceABlockIsBuilt)
{
    // The section "a" and the paragraph space are already built when BODY arrives, so its colour
    // comes too late.
    Read("a<P><BODY BGCOLOR=#FFFFFF>b");
    EXPECT_EQ(Document.Background, clBtnFace);
}

// One block built already is enough to keep BODY out.
TEST_F(BuilderBody, ChangesNothingAfterASingleBlock)
{
    // <BR> closes the section "a", which makes it the one finished block.
    Read("a<BR><BODY BGCOLOR=#FFFFFF TEXT=#000080>b");
    EXPECT_EQ(Document.Background, clBtnFace);
    EXPECT_EQ(Document.FontColor, clBtnText);
}

// The anchor stood on the section that BODY drops; it must name the section
// that takes its place, never the freed one.
TEST_F(BuilderBody, MovesAnAnchorOfTheDroppedSection)
{
    // BODY discards "before" along with its section, so the section for "after" becomes block 0.
    // The anchor has to be moved there, and its name is stored in upper case.
    Read("<A NAME=top>before<BODY>after");
    EXPECT_EQ(Blocks(), Lines({ "S0 after" }));
    ASSERT_EQ(Anchors.size(), 1u);
    EXPECT_EQ(Anchors[0].Name, "TOP");
    EXPECT_EQ(AnchorBlock(0), 0);
}

using BuilderHeadings = BuilderPage;

TEST_F(BuilderHeadings, UseTheHeadingFontAndReturnToTheFontBefore)
{
    struct Case {
        const char* Html;
        int16_t BaseSize;
        TFontStyles Style;
    };
    // The sizes are base sizes, before scaling to the document's font size. <H> and <H7> have no
    // usable level and keep the 12 of the normal text.
    const Case cases[] = {
        { "<H1>x</H1>y", 24, fsBold },
        { "<H2>x</H2>y", 18, fsBold },
        { "<H3>x</H3>y", 15, fsBold },
        { "<H4>x</H4>y", 12, fsBold },
        { "<H5>x</H5>y", 10, fsBold },
        { "<H6>x</H6>y", 8, fsBold },
        { "<H>x</H>y", 12, 0 },
        // Level 0 keeps the style of the font below; a level gives bold alone.
        { "<ADDRESS><H7>x</H7>y", 12, fsItalic },
        { "<ADDRESS><H2>x</H2>y", 18, fsBold },
    };
    for (const Case& c : cases) {
        // Starts each case with an empty document, since the indices below are counted from the
        // end of its blocks.
        Document.Clear();
        Read(c.Html);
        // The last three blocks are the heading text, the space after it and "y". For <H1>x</H1>y
        // there are five blocks, so the heading is block 2; counting from the end also holds when
        // ADDRESS puts blocks in front.
        const int heading = Document.Count() - 3;
        EXPECT_EQ(RunFont(heading, 0).BaseSize, c.BaseSize) << c.Html;
        EXPECT_EQ(RunFont(heading, 0).Style(), c.Style) << c.Html;
        EXPECT_EQ(RunFont(heading, 0).Name(), "Times New Roman") << c.Html;
        // The end tag must bring back the normal base size whatever the heading's level was.
        EXPECT_EQ(RunFont(Document.Count() - 1, 0).BaseSize, 12) << c.Html;
    }
}

TEST_F(BuilderHeadings, FollowTheDocumentFontSize)
{
    Document.SetFonts("Arial", 10, clBtnText, clBlue, clBtnFace);
    Read("<H1>x</H1>");
    // Base sizes are relative to a document size of 12: an H1 of 24 in a document of size 10
    // becomes 24 * 10 / 12 = 20.
    EXPECT_EQ(RunFont(2, 0).Size(), 20);
    EXPECT_EQ(RunFont(2, 0).Name(), "Arial");
}

using BuilderAlignment = BuilderPage;

TEST_F(BuilderAlignment, CenterIsNotNested)
{
    // Every CENTER tag, opening or closing, starts a new section here. The first </CENTER> ends
    // centring although two were opened, so "c" is already left aligned and the second </CENTER>
    // has nothing more to undo.
    Read("<CENTER>a<CENTER>b</CENTER>c</CENTER>d");
    // An assertion, because the loop below indexes five sections and must not run on a shorter
    // document.
    ASSERT_EQ(Blocks(), Lines({ "S0 ", "S0 a", "S0 b", "S0 c", "S0 d" }));
    const THorzAlign expected[] = { THorzAlign::Left, THorzAlign::Centre, THorzAlign::Centre,
        THorzAlign::Left, THorzAlign::Left };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(SectionAt(i).Alignment, expected[i]) << i;
    }
}

TEST_F(BuilderAlignment, ListItemsStayLeftInACentredBlock)
{
    Read("<CENTER><UL><LI>a</UL>b");
    // Block 2 is the list item and block 3 the text after the list, which goes back to the
    // centring that is still open.
    EXPECT_EQ(SectionAt(2).Alignment, THorzAlign::Left);
    EXPECT_EQ(SectionAt(3).Alignment, THorzAlign::Centre);
}

using BuilderFontStack = BuilderPage;

// 24 font changes fill the stack: a heading is then ignored, but its end tag
// still pops a font, after which a heading works again.
TEST_F(BuilderFontStack, IgnoresAHeadingWhenFull)
{
    std::string html;
    for (int i = 0; i < 24; ++i) {
        html += "<TT>";
    }
    // The first <H1> finds no room and leaves no space before "x". Its end tag still adds the
    // space after and pops one <TT>, leaving 23 fonts, so the second <H1> fits and "z" becomes a
    // real heading.
    Read(html + "<H1>x</H1>y<H1>z</H1>");
    EXPECT_EQ(Blocks(), Lines({ "S0 x", "H1", "S0 y", "H1", "S0 z", "H1" }));
    // Block 4 is "z"; its base size of 24 shows that the heading font was pushed this time.
    EXPECT_EQ(RunFont(4, 0).BaseSize, 24);
}

// With the stack full, a link, ADDRESS or PRE changes no font, and their end
// tags pop nothing they did not push: the heading font on top stays.
TEST_F(BuilderFontStack, LinkAddressAndPreChangeNothingWhenFull)
{
    struct Case {
        const char* Tags;
        // Only the beginning of the run list is compared, so trailing runs do not matter. "x|b@u"
        // has the link's URL but no underline, because the link font could not be pushed.
        std::string FirstRuns;
    };
    const Case cases[] = {
        { "<A HREF=u>x</A>y", "x|b@u;y|b" },
        { "<ADDRESS>x</ADDRESS>y", "x|b" },
        { "<PRE>x</PRE>y", "x|b" },
    };
    std::string full;
    for (int i = 0; i < 23; ++i) {
        full += "<TT>";
    }
    // 23 fixed-pitch fonts and the heading font make 24, which fills the stack with the bold 24
    // point heading on top.
    full += "<H1>";
    for (const Case& c : cases) {
        Document.Clear();
        Anchors.clear();
        Read(full + c.Tags);
        const int last = Document.Count() - 1;
        EXPECT_EQ(RunFont(last, 0).BaseSize, 24) << c.Tags;
        EXPECT_EQ(RunFont(last, 0).Style(), fsBold) << c.Tags;
        // A link is inline, so "x" and "y" share the last section. ADDRESS and PRE end their own
        // block, which puts "x" in the one before. The blank in "<A " keeps <ADDRESS> from
        // matching.
        const int first = std::string(c.Tags).starts_with("<A ") ? last : last - 1;
        EXPECT_EQ(Runs(first).substr(0, c.FirstRuns.size()), c.FirstRuns) << c.Tags;
        EXPECT_EQ(RunFont(first, 0).BaseSize, 24) << c.Tags;
    }
}

using BuilderErrors = BuilderPage;

TEST_F(BuilderErrors, AnOpenCommentRaisesAndKeepsTheBlocks)
{
    // Catching the error by hand allows its text to be compared and the document to be examined
    // afterwards.
    try {
        Read("<TITLE>T</TITLE><BASE HREF=b/>a<P>b<BR><!-- never closed");
        FAIL() << "no error";
    } catch (const EParseError& error) {
        EXPECT_STREQ(error.what(), "Open Comment at End of HTML File");
    }
    // What was read before the comment stays, and the <BR> leaves no empty section after "b".
    EXPECT_EQ(Blocks(), Lines({ "S0 a", "P", "S0 b" }));
    EXPECT_EQ(Page.PageTitle, "T");
    // In an unquoted value the slash before > belongs to the value, hence "b/".
    EXPECT_EQ(Page.PageBase, "b/");
}

} // namespace
