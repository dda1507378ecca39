/*
 * Checks PRE, where each line of the source becomes a section of its own and blanks are kept. One
 * table compares the blocks, a second the styled runs, and a last test the font and an anchor.
 * Block 0 is the section opened before the tag, so the first preformatted line is block 1.
 */
#include "BuilderTestPage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PreCase {
    const char* What;
    // A std::string rather than a pointer, because the long cases are put together at run time.
    std::string Html;
    Lines Expected;
};

// A blank line is a section holding one blank, hence the two spaces in "PRE  ". In a<BR>\nb the
// tag and the line end together break once. Long lines must come out whole: 100 raw ampersands and
// one &amp; give 101.
const PreCase PreCases[] = {
    { "a line end after the tag and before the end tag give blank lines",
        "<PRE>\nline1\nline2\n</PRE>", { "S0 ", "PRE  ", "PRE line1", "PRE line2", "PRE  " } },
    { "blanks and tabs remain", "<PRE>  a\tb  </PRE>", { "S0 ", "PRE   a b  " } },
    { "TT, headings and list tags are ignored", "<PRE>a<TT>b<H1>c<LI>d<TABLE>e</PRE>",
        { "S0 ", "PRE abcde" } },
    { "references are decoded and a raw > stays", "<PRE>&lt;x> &amp;</PRE>",
        { "S0 ", "PRE <x> &" } },
    { "a break tag at the end of a line breaks once", "<PRE>a<BR>\nb<P>c</PRE>",
        { "S0 ", "PRE a", "PRE b", "PRE c" } },
    { "a comment inside is skipped", "<PRE>a<!-- x -->b</PRE>", { "S0 ", "PRE ab" } },
    { "an unclosed PRE ends at the end of the text", "<PRE>a\nb", { "S0 ", "PRE a", "PRE b" } },
    { "text after PRE starts a new section", "<PRE>a</PRE>b", { "S0 ", "PRE a", "S0 b" } },
    { "a long line stays one line", "<PRE>" + std::string(450, 'x') + "</PRE>",
        { "S0 ", "PRE " + std::string(450, 'x') } },
    { "blanks where a long line is cut into pieces remain",
        "<PRE>" + std::string(200, 'x') + "  y" + std::string(198, 'z') + "  w</PRE>",
        { "S0 ", "PRE " + std::string(200, 'x') + "  y" + std::string(198, 'z') + "  w" } },
    { "a long line of references stays one line",
        "<PRE>" + std::string(300, 'y') + std::string(100, '&') + "&amp;</PRE>",
        { "S0 ", "PRE " + std::string(300, 'y') + std::string(101, '&') } },
};

class BuilderPreLines : public BuilderPage, public testing::WithParamInterface<PreCase> { };

TEST_P(BuilderPreLines, GiveOneSectionPerLine)
{
    Read(GetParam().Html);
    EXPECT_EQ(Blocks(), GetParam().Expected) << GetParam().What;
}

INSTANTIATE_TEST_SUITE_P(Cases, BuilderPreLines, testing::ValuesIn(PreCases));

// A style, link or image tag at the start of a line adds no blank to it.
struct PreRunCase {
    const char* Html;
    int Block;
    const char* Runs;
};

// The \xFF of the picture is written as a separate literal because "b" is a hexadecimal digit and
// would otherwise become part of the escape. In the last case the link opened before PRE still
// covers the second line.
const PreRunCase PreRunCases[] = {
    { "<PRE><B>x</B></PRE>", 1, "x|b;|-" },
    { "<PRE>a<B>b</B>c</PRE>", 1, "a|-;b|b;c|-" },
    { "<PRE>a\n<I>b</I>\n</PRE>", 2, "b|i;|-" },
    { "<PRE>a<A HREF=u>b</A>c</PRE>", 1, "a|-;b|u@u;c|-" },
    { "<PRE><A HREF=u>b</A></PRE>", 1, "b|u@u;|-" },
    { "<PRE>a\n<IMG SRC=i.gif>b</PRE>", 2,
        "\xFF"
        "b|-" },
    { "<A HREF=u><PRE>a\nb</PRE></A>", 2, "b|u@u" },
};

TEST_F(BuilderPage, PreformattedRunsKeepTheirText)
{
    for (const PreRunCase& c : PreRunCases) {
        Document.Clear();
        Read(c.Html);
        EXPECT_EQ(Runs(c.Block), c.Runs) << c.Html;
    }
}

TEST_F(BuilderPage, PreformattedTextIsCourierNewAtBaseSize10)
{
    // Blocks 1 and 2 are the lines "ab" and "c", and block 3 is "d" in the normal font. The anchor
    // stands in the middle of the first line and must not split it.
    Read("<PRE>a<A NAME=n>b\nc</PRE>d");
    const TMyFont& pre = RunFont(1, 0);
    EXPECT_EQ(pre.Name(), "Courier New");
    EXPECT_EQ(pre.BaseSize, 10);
    EXPECT_TRUE(pre.FixedPitch);
    EXPECT_EQ(RunFont(3, 0).Name(), "Times New Roman");
    ASSERT_EQ(Anchors.size(), 1u);
    EXPECT_EQ(AnchorBlock(0), 1);
    EXPECT_EQ(SectionAt(1).Text, u"ab");
}

} // namespace
