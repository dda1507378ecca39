/*
 * Checks what happens inside a section: runs of styled and linked text, the fonts they use, named
 * anchors and pictures. Runs are compared as strings such as "x|bu@a;z|b", with the text, its
 * style marks, the link's URL after @, and a semicolon between runs. Marks are plain switches
 * rather than a stack, while fonts are pushed and popped, so the font tests look at what lies
 * below as well as at the tag.
 */
#include "BuilderTestPage.h"
#include "support/AnsiText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RunCase {
    const char* What;
    const char* Html;
    // Index of the section to examine. A heading in front takes blocks 0 to 3, so the text after
    // it is block 4.
    int Block;
    const char* Runs;
};

// A dash means no marks, and a tag that changes the style at the end of the text leaves an empty
// run such as "|-". In <B><STRONG>x</STRONG>y</B> the inner end tag already clears bold, so "y" is
// plain.
const RunCase RunCases[] = {
    { "style marks are not nested", "<B>bold <I>both</B> italic</I>", 0,
        "bold |b;both|bi; italic|i;|-" },
    { "style marks are not counted", "<B><STRONG>x</STRONG>y</B>", 0, "x|b;y|-;|-" },
    { "bold reaches across a paragraph", "<B>a<P>b", 2, "b|b" },
    { "the synonyms set the same marks", "<EM>a<CITE>b</EM>c<VAR>d</CITE><U>e</U>", 0,
        "a|i;b|i;c|-;d|i;e|u;|-" },
    { "a style tag before any section styles the next one", "<H1>h</H1><I>x", 4, "x|i" },
    { "a link underlines its text", "<A HREF=page.htm>here</A> after", 0,
        "here|u@page.htm; after|-" },
    { "a style change inside a link stays in the link", "<A HREF=a>x<B>y</A>z", 0,
        "x|u@a;y|bu@a;z|b" },
    { "a link before any section reaches its text", "<H1>h</H1><A HREF=u>x</A>y", 4, "x|u@u;y|-" },
    { "an empty HREF starts a link that </A> ends", "<A HREF=\"\">x</A>y", 0, "x|u@;y|-" },
    { "a second HREF replaces the link, and </A> ends it", "<A HREF=a>x<A HREF=b>y</A>z", 0,
        "x|u@a;y|u@b;z|-" },
    { "</A> outside a link starts a run without URL", "a</A>b", 0, "a|-;b|-" },
    { "a link in a list item", "<UL><LI><A HREF=u>x</A></UL>", 1, "x|u@u;|-" },
};

class BuilderRuns : public BuilderPage, public testing::WithParamInterface<RunCase> { };

TEST_P(BuilderRuns, GiveTheRuns)
{
    Read(GetParam().Html);
    EXPECT_EQ(Runs(GetParam().Block), GetParam().Runs) << GetParam().What;
}

INSTANTIATE_TEST_SUITE_P(Cases, BuilderRuns, testing::ValuesIn(RunCases));

using BuilderFonts = BuilderPage;

TEST_F(BuilderFonts, FixedPitchTagsUseCourierNewAtBaseSize10)
{
    // The last page closes <TT> with </CODE>: the end tag of any of these elements ends the fixed
    // pitch.
    for (const char* html :
        { "<TT>a</TT>b", "<CODE>a</CODE>b", "<KBD>a</KBD>b", "<SAMP>a</SAMP>b", "<TT>a</CODE>b" }) {
        Document.Clear();
        Read(html);
        const TMyFont& fixed = RunFont(0, 0);
        EXPECT_EQ(fixed.Name(), "Courier New") << html;
        EXPECT_EQ(fixed.BaseSize, 10) << html;
        EXPECT_TRUE(fixed.FixedPitch) << html;
        EXPECT_EQ(fixed.Size(), 10) << html;
        const TMyFont& after = RunFont(0, 1);
        EXPECT_EQ(after.Name(), "Times New Roman") << html;
        EXPECT_EQ(after.BaseSize, 12) << html;
        EXPECT_FALSE(after.FixedPitch) << html;
    }
}

TEST_F(BuilderFonts, FixedPitchKeepsItsFaceWhenTheDefaultFaceChanges)
{
    Read("a<TT>b");
    // Set after reading, so this shows that runs already built follow the new default. The
    // fixed-pitch run takes the new size but not the new face.
    Document.SetFonts("Arial", 15, clBtnText, clBlue, clBtnFace);
    EXPECT_EQ(RunFont(0, 0).Name(), "Arial");
    EXPECT_EQ(RunFont(0, 1).Name(), "Courier New");
    // 10 * 15 / 12 is 12.5, which must come out as 13.
    EXPECT_EQ(RunFont(0, 1).Size(), 13);
}

TEST_F(BuilderFonts, LinkTextTakesTheLinkColour)
{
    Read("<A HREF=u>x</A>y");
    EXPECT_EQ(RunFont(0, 0).Color(), clBlue);
    EXPECT_EQ(RunFont(0, 1).Color(), clBtnText);
}

// A link or fixed-pitch font pushed again on another font below takes its
// style and base size from that font, not from the one pushed before.
TEST_F(BuilderFonts, FontsPushedAgainFollowTheFontBelow)
{
    struct Case {
        const char* Html;
        const char* Runs;
        int16_t BaseSize;
    };
    // A link keeps the base size of the font below, 18 inside an H2. A fixed-pitch font takes only
    // the style from below and stays at 10, even in an H1.
    const Case cases[] = {
        { "<H1><A HREF=a>x</A></H1><H2><A HREF=b>y</A></H2>", "y|bu@b", 18 },
        { "<ADDRESS><A HREF=a>x</A></ADDRESS><H1><A HREF=b>y</A></H1>", "y|bu@b", 24 },
        { "<ADDRESS><TT>x</TT></ADDRESS><H1><TT>y</TT></H1>", "y|b", 10 },
        { "<H1><A HREF=a>x</A></H1><A HREF=b>y</A>", "y|u@b", 12 },
    };
    for (const Case& c : cases) {
        Document.Clear();
        Read(c.Html);
        // The number of blocks before "y" differs from case to case, so the section is found by
        // its first character. The cast passes over blocks that hold no text, such as heading
        // spaces.
        const TSection* found = nullptr;
        for (const auto& block : Document) {
            const auto* section = dynamic_cast<const TSection*>(block.get());
            // The length is tested first so that the first character is read only when there is
            // one.
            if (section && section->TextLen > 0 && section->Text[0] == u'y') {
                found = section;
            }
        }
        ASSERT_NE(found, nullptr) << c.Html;
        EXPECT_EQ(RunsOf(*found).substr(0, std::string(c.Runs).size()), c.Runs) << c.Html;
        EXPECT_EQ(found->FontRuns->Items(0)->Font.Look().BaseSize, c.BaseSize) << c.Html;
    }
}

using BuilderAnchors = BuilderPage;

TEST_F(BuilderAnchors, NameTheSectionWhereTheyStand)
{
    // Unlike an empty ID, an empty NAME is recorded. It and "x" stand together before "c", so both
    // name block 6.
    Read("<A NAME=Top>a<P><a name=\"mid\">b<H1>h</H1><A NAME=\"\"><A NAME=x>c");
    ASSERT_EQ(Blocks(), Lines({ "S0 a", "P", "S0 b", "H1", "S0 h", "H1", "S0 c" }));
    ASSERT_EQ(Anchors.size(), 4u);
    const std::pair<const char*, int> expected[]
        = { { "TOP", 0 }, { "MID", 2 }, { "", 6 }, { "X", 6 } };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Anchors[i].Name, expected[i].first) << i;
        EXPECT_EQ(AnchorBlock(i), expected[i].second) << i;
    }
}

// NAME before HREF opens the section first; HREF before NAME opens it with
// the link already running. Either way the text is the link's.
TEST_F(BuilderAnchors, AndLinksInEitherOrder)
{
    for (const char* html :
        { "<H1>h</H1><A NAME=x HREF=y>t</A>", "<H1>h</H1><A HREF=y NAME=x>t</A>" }) {
        // Both lists are cleared, since the checks below expect exactly one anchor and a fixed
        // block index for each page.
        Document.Clear();
        Anchors.clear();
        Read(html);
        ASSERT_EQ(Anchors.size(), 1u) << html;
        EXPECT_EQ(Anchors[0].Name, "X") << html;
        EXPECT_EQ(AnchorBlock(0), 4) << html;
        EXPECT_EQ(Runs(4), "t|u@y;|-") << html;
    }
}

using BuilderImages = BuilderPage;

TEST_F(BuilderImages, StandInTheTextOfTheirSection)
{
    struct Case {
        const char* Html;
        int Block;
        const char* Text;
    };
    // A picture takes up one character of the text, \xFF, and its ALT text is not added.
    const Case cases[] = {
        { "<IMG SRC=a.gif>x", 0, "\xFFx" },
        { "<H1>h</H1><IMG SRC=a.gif>x", 4, "\xFFx" },
        { "x <IMG SRC=a.gif ALT=\"A\">", 0, "x \xFF" },
    };
    for (const Case& c : cases) {
        Document.Clear();
        Read(c.Html);
        const TSection& section = SectionAt(c.Block);
        EXPECT_EQ(AnsiText(section.Text.substr(0, section.TextLen)), c.Text) << c.Html;
        // Stops the test before the first picture is used if there is none.
        ASSERT_EQ(section.ImageObjs->Count(), 1) << c.Html;
        const TImageObj& image = *section.ImageObjs->Items(0);
        EXPECT_EQ(static_cast<std::size_t>(image.CharIndex), section.Text.find('\xFF')) << c.Html;
        EXPECT_EQ(image.SrcName, "a.gif") << c.Html;
    }
}

} // namespace
