/*
 * Checks that script and style content, comments and declarations leave no trace in the visible
 * text. The table compares the resulting blocks, and two further tests cover the style of the
 * surrounding text and comments that never close. The two kinds of unclosed content differ: a
 * script without its end tag silently hides the rest of the page, while an open comment raises
 * EParseError and keeps the blocks built so far.
 */
#include "BuilderTestPage.h"

#include "reader/ParseError.h"

#include <gtest/gtest.h>

namespace {

struct HiddenCase {
    const char* What;
    const char* Html;
    // The expected blocks show that hidden content does not even split the text: "a" and "b" on
    // either side of a script join as "S0 ab".
    Lines Blocks;
};

// Script and style content is never shown, whatever it holds; comments end
// at their first "-->".
const HiddenCase HiddenCases[] = {
    { "tags, references, < and quotes in a script",
        "a<SCRIPT>document.write(\"<H1>x</H1><P>\"); if (a < b && c > d) s = '&amp;';</SCRIPT>b",
        { "S0 ab" } },
    { "a style in the head", "<HEAD><STYLE TYPE=\"text/css\">h1 { font: 'x' } <B></STYLE></HEAD>t",
        { "S0 t" } },
    { "end tags in odd case", "a<Script>x</sCRIPT>b<sTyLe>y</StYlE>c", { "S0 abc" } },
    { "another element's end tag", "a<SCRIPT>x</STYLE><HR>y</SCRIPT>b", { "S0 ab" } },
    { "a missing end tag hides the rest", "a<SCRIPT>x<P>y</SCRIPTS><H1>z</H1>", { "S0 a" } },
    { "a comment inside a script", "a<SCRIPT><!-- hide\nx = 1; // --></SCRIPT>b", { "S0 ab" } },
    { "NOSCRIPT is shown", "a<NOSCRIPT>no <B>scripts</B></NOSCRIPT>b", { "S0 ano scriptsb" } },
    { "in preformatted text", "<PRE>a<SCRIPT>x\ny</SCRIPT>b\nc</PRE>",
        { "S0 ", "PRE ab", "PRE c" } },
    { "in a list item", "<UL><LI>a<STYLE>li { }</STYLE>b</UL>", { "S0 ", "U1 ab" } },
    { "in the title", "<TITLE>t<SCRIPT>x</SCRIPT></TITLE>a", { "S0 a" } },
    { "a comment holding >", "<!-- a > b -->c", { "S0 c" } },
    { "a comment holding markup", "a<!-- old <B>markup</B> -->b", { "S0 ab" } },
    { "dashes inside a comment", "<!-- -- -->c", { "S0 c" } },
    { "an empty comment", "a<!---->b<!-->c", { "S0 abc" } },
    { "a declaration", "<!DOCTYPE html>c", { "S0 c" } },
};

class BuilderHiddenText : public BuilderPage, public testing::WithParamInterface<HiddenCase> { };

TEST_P(BuilderHiddenText, IsNotShown)
{
    Read(GetParam().Html);
    EXPECT_EQ(Blocks(), GetParam().Blocks) << GetParam().What;
}

INSTANTIATE_TEST_SUITE_P(Cases, BuilderHiddenText, testing::ValuesIn(HiddenCases));

TEST_F(BuilderPage, HiddenTextKeepsTheStyleAroundIt)
{
    // The </B> inside the script must not end the bold text. "a" and "b" even stay in one run, so
    // the script starts no new run either.
    Read("<B>a<SCRIPT>x</B></SCRIPT>b</B>c");
    EXPECT_EQ(Runs(0), "ab|b;c|-");
}

TEST_F(BuilderPage, ACommentOpenAtTheEndRaisesAndKeepsTheBlocks)
{
    // Neither a lone > nor "-- >" with a blank closes a comment, so both pages end inside one.
    for (const char* html : { "a<P>b<BR><!-- c > d", "a<P>b<BR><!-- c -- >" }) {
        Document.Clear();
        try {
            Read(html);
            // Unlike FAIL, this does not leave the test, so the second page is still tried.
            ADD_FAILURE() << "no EParseError: " << html;
        } catch (const EParseError& error) {
            EXPECT_EQ(error.Message, "Open Comment at End of HTML File");
        }
        EXPECT_EQ(Blocks(), Lines({ "S0 a", "P", "S0 b" })) << html;
    }
}

} // namespace
