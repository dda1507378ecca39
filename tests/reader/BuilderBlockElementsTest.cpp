/*
 * Reads short pages and compares the blocks they leave in the document, first for elements that
 * merely break the line, then for the alignment a DIV sets. The earlier tests compare the
 * descriptions from Blocks; the alignment tests walk the sections themselves and add each one's
 * alignment as a number. One document serves a whole table of cases, so it is cleared before each.
 */
#include "BuilderTestPage.h"
#include "support/AnsiText.h"

#include "document/Table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST_F(BuilderPage, EachBlockElementEndsTheLine)
{
    // The last two names show that case does not matter.
    for (const char* name : { "DIV", "ARTICLE", "ASIDE", "FOOTER", "HEADER", "MAIN", "NAV",
             "SECTION", "FIGURE", "FIGCAPTION", "div", "FigCaption" }) {
        SCOPED_TRACE(name);
        const std::string tag(name);
        Document.Clear();
        Read("a<" + tag + ">b</" + tag + ">c<" + tag + "><" + tag + ">d");
        // No paragraph space; the empty section between two tags has no height.
        EXPECT_EQ(Blocks(), Lines({ "S0 a", "S0 b", "S0 c", "S0 ", "S0 d" }));
    }
}

TEST_F(BuilderPage, BlockElementsInOtherBlocks)
{
    struct Case {
        const char* What;
        const char* Html;
        Lines Blocks;
    };
    // A start tag and an end tag each open a new section at the level of the block around them. In
    // the list item, b and c keep level 1 but only a has the bullet. In preformatted text the
    // newline right after the end tag adds no empty line.
    const Case cases[] = {
        { "other tags stay ignored", "a<SPAN>b</SPAN><HGROUP>c", { "S0 abc" } },
        { "in a list item", "<UL><LI>a<DIV>b</DIV>c</UL>", { "S0 ", "U1 a", "S1 b", "S1 c" } },
        { "in a block quote", "<BLOCKQUOTE>a<NAV>b</BLOCKQUOTE>", { "S0 ", "S1 a", "S1 b" } },
        { "in preformatted text", "<PRE>a<DIV>b</DIV>\nc</PRE>",
            { "S0 ", "PRE a", "PRE b", "PRE c" } },
        { "around a heading", "<HEADER><H1>t</H1></HEADER>a",
            { "S0 ", "S0 ", "H1", "S0 t", "H1", "S0 a" } },
    };
    for (const Case& c : cases) {
        Document.Clear();
        Read(c.Html);
        EXPECT_EQ(Blocks(), c.Blocks) << c.What;
    }
}

// Each section's text and alignment: 1 left, 2 centre, 3 right.
TEST_F(BuilderPage, DivAlignSetsAndItsEndTagRestores)
{
    struct Case {
        const char* What;
        const char* Html;
        Lines Sections;
    };
    // An end tag brings back the alignment from before its start tag: right, left, right, left
    // gives 3, 1, 3, 1. The leading " 1" is the empty section a page begins with; in the first
    // case the text a fills it.
    const Case cases[] = {
        { "centre", "a<DIV ALIGN=center>b</DIV>c", { "a 1", "b 2", "c 1" } },
        { "right and left", "<DIV ALIGN=Right>a<DIV ALIGN=left>b</DIV>c</DIV>d",
            { " 1", "a 3", "b 1", "c 3", "d 1" } },
        { "a DIV without ALIGN keeps the alignment", "<DIV ALIGN=center>a<DIV>b</DIV>c</DIV>d",
            { " 1", "a 2", "b 2", "c 2", "d 1" } },
        { "an unknown ALIGN keeps it", "<CENTER>a<DIV ALIGN=justify>b</DIV>c</CENTER>d",
            { " 1", "a 2", "b 2", "c 2", "d 1" } },
        { "a DIV inside CENTER ends no centring", "<CENTER>a<DIV>b</DIV>c</CENTER>",
            { " 1", "a 2", "b 2", "c 2", " 1" } },
        { "</CENTER> inside a DIV still returns to the left",
            "<DIV ALIGN=center>a</CENTER>b</DIV>c", { " 1", "a 2", "b 1", "c 1" } },
        { "an end tag without a start", "<CENTER>a</DIV>b", { " 1", "a 2", "b 2" } },
        { "an unclosed DIV", "<DIV ALIGN=right>a<P>b", { " 1", "a 3", "b 3" } },
    };
    for (const Case& c : cases) {
        Document.Clear();
        Read(c.Html);
        Lines sections;
        for (const auto& block : Document) {
            if (const auto* section = dynamic_cast<const TSection*>(block.get())) {
                sections.push_back(AnsiText(section->Text.substr(0, section->TextLen)) + " "
                    + std::to_string(static_cast<int>(section->Alignment)));
            }
        }
        EXPECT_EQ(sections, c.Sections) << c.What;
    }
}

// An end tag inside a table cell does not end a DIV opened outside the table,
// and one left open in a cell ends with it.
TEST_F(BuilderPage, DivAlignInTables)
{
    // Cells start at the left despite the centred DIV around the table. The end tag in the first
    // cell still breaks the line between a and b, but leaves the outer DIV open, so e is centred
    // and f, after the real end, is not.
    Read("<DIV ALIGN=center><TABLE><TR><TD>a</DIV>b<TD><DIV ALIGN=right>c<TD>d</TABLE>e</DIV>f");
    // Two empty sections come before the table: the one the page begins with and the one the DIV
    // opens.
    const auto* table = dynamic_cast<const ThtmlTable*>(Document.Items(2));
    ASSERT_NE(table, nullptr);
    Lines cells;
    for (const auto& row : table->RowList) {
        for (const auto& cell : *row) {
            for (const auto& block : cell->Blocks) {
                // A cast to a reference throws if a cell holds anything but sections, which fails
                // the test instead of skipping the block.
                const auto& section = dynamic_cast<const TSection&>(*block);
                cells.push_back(AnsiText(section.Text.substr(0, section.TextLen)) + " "
                    + std::to_string(static_cast<int>(section.Alignment)));
            }
        }
    }
    EXPECT_EQ(cells, Lines({ "a 1", "b 1", "c 3", "d 1" }));
    EXPECT_EQ(Describe(*Document.Items(3)), "S0 e");
    EXPECT_EQ(SectionAt(3).Alignment, THorzAlign::Centre);
    EXPECT_EQ(Describe(*Document.Items(4)), "S0 f");
    EXPECT_EQ(SectionAt(4).Alignment, THorzAlign::Left);
}

} // namespace
