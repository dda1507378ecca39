/*
 * Checks which block an ID attribute names, for headings, paragraphs, tables, lists, inline tags
 * and preformatted text. Each case reads a page, turns the recorded anchors into strings and
 * compares them in the order they were recorded. An ID names the section where the content of its
 * element begins, not the space or rule the tag itself makes.
 */
#include "BuilderTestPage.h"

#include <gtest/gtest.h>

namespace {

struct IdCase {
    const char* What;
    const char* Html;
    // Each anchor with the block it names: its index in the document, or the
    // block itself for one inside a table.
    Lines Anchors;
};

// Names are stored in upper case. In a<P ID=p>b the blocks are "a", the paragraph space and "b",
// so P names block 2. When one tag has both NAME and ID, the ID is recorded first, whatever their
// order in the tag.
const IdCase IdCases[] = {
    { "a heading", "a<H2 id=\"Intro\">b</H2>c", { "INTRO 2" } },
    { "a paragraph", "a<P ID=p>b", { "P 2" } },
    { "paragraphs in a row", "a<P ID=p><P ID=q>b", { "P 2", "Q 2" } },
    { "a table cell", "<TABLE><TR><TD>a<TD ID=c>b</TABLE>", { "C S0 b" } },
    { "an empty table cell", "<TABLE><TR><TD ID=c></TD><TD>b</TABLE>", { "C S0 " } },
    { "a row and a table", "<TABLE ID=t><TR ID=r><TD>a</TABLE>", { "T S0 a", "R S0 a" } },
    { "a caption", "<TABLE><CAPTION ID=c>a</CAPTION><TR><TD>b</TABLE>", { "C S0 a" } },
    { "a list item", "a<UL ID=u><LI ID=i>b</UL>", { "U 1", "I 1" } },
    { "a block element", "a<DIV ID=d>b</DIV>", { "D 1" } },
    { "an inline element", "a<SPAN ID=s>b</SPAN><BR>c", { "S 0" } },
    { "a style tag among text", "a<BR>b<B ID=b>c</B><I ID=i></I><BR>d", { "B 1", "I 2" } },
    { "an inline element at the end of a cell", "<TABLE><TR><TD>a<SPAN ID=s></SPAN><TD>b</TABLE>",
        { "S S0 a" } },
    { "a picture", "a<BR><IMG SRC=x.gif ID=i>", { "I 1" } },
    { "an empty link before a heading", "a<A ID=x></A><H2>b</H2>", { "X 2" } },
    { "a rule names what follows it", "a<HR ID=r>b", { "R 2" } },
    { "preformatted text", "<PRE ID=p>a\nb</PRE>", { "P 1" } },
    { "inside preformatted text", "<PRE>a\n<B ID=b>b</B></PRE>", { "B 2" } },
    { "BODY", "<HEAD><TITLE>t</TITLE></HEAD><BODY ID=top>a", { "TOP 0" } },
    { "nothing after it", "a<HR ID=end>", { "END 2" } },
    { "digits are a name", "a<P ID=2019>b", { "2019 2" } },
    { "an empty ID names nothing", "a<P ID=\"\">b", {} },
    { "an end tag names nothing", "a</DIV ID=x>b", {} },
    { "NAME and ID in one tag", "<H1>h</H1><A NAME=n ID=i>b", { "I 4", "N 4" } },
    { "NAME and ID with one name", "a<H2 ID=x>b</H2><A NAME=X>c", { "X 2", "X 4" } },
};

class BuilderIdAnchors : public BuilderPage, public testing::WithParamInterface<IdCase> { };

TEST_P(BuilderIdAnchors, NameTheSectionWhereTheirElementBegins)
{
    Read(GetParam().Html);
    Lines anchors;
    for (const TAnchor& anchor : Anchors) {
        // A section inside a table cell or caption is not a block of the document itself and gives
        // a negative index. Such an anchor is shown by the text of its block instead.
        const int index = IndexOf(Document, anchor.Block);
        anchors.push_back(
            anchor.Name + " " + (index >= 0 ? std::to_string(index) : Describe(*anchor.Block)));
    }
    EXPECT_EQ(anchors, GetParam().Anchors) << GetParam().What;
}

INSTANTIATE_TEST_SUITE_P(Cases, BuilderIdAnchors, testing::ValuesIn(IdCases));

} // namespace
