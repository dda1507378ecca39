/*
 * Checks reading as a whole: from a file or from memory, with very long, very deep or random
 * input. A mixed page is read both ways and the summaries compared; other tests build large pages
 * in a string and look at the first and last blocks or a sample of the anchors. Several also lay
 * the document out, since a page that reads without an error must be usable afterwards. The
 * fixture supplies a temporary path that is removed after each test.
 */
#include "BuilderTestPage.h"

#include "reader/ParseError.h"
#include "surface/Exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

namespace {

// A page that touches most of what the builder makes.
const char* const MixedPage = "<HTML><HEAD><TITLE>Mixed &amp; matched</TITLE>"
                              "<BASE HREF=\"file:///c|/web/\"></HEAD>\n"
                              "<BODY BGCOLOR=#FFFFFF><A NAME=top></A><H1>Head</H1>\n"
                              "<P>Some <B>bold</B>, <I>italic</I> and <TT>fixed</TT> text "
                              "with <A HREF=\"a.htm\">a link</A>.<BR>\n"
                              "<IMG SRC=pic.gif ALT=\"Pic\"> <CENTER>centred</CENTER>\n"
                              "<UL><LI>one<OL START=3><LI>two<LI>three</OL><LI>four</UL>\n"
                              "<DL><DT>term<DD>definition</DL><HR>\n"
                              "<BLOCKQUOTE>quoted <A NAME=q>here</A></BLOCKQUOTE>\n"
                              "<PRE>\n  code <B>line</B>\n</PRE><ADDRESS>me</ADDRESS>"
                              "</BODY></HTML>\n";

class BuilderReading : public BuilderPage {
protected:
    void SetUp() override
    {
        // The test name and process id keep the path apart from those of other tests and of test
        // runs going on at the same time.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        Path = std::filesystem::temp_directory_path()
            / (std::string("tess_builder_") + info->name() + "_" + std::to_string(::getpid()));
    }
    void TearDown() override
    {
        // With an error code, remove does not throw. Most tests never create the file.
        std::error_code ignored;
        std::filesystem::remove(Path, ignored);
    }

    void Write(const std::string& bytes)
    {
        // Binary mode keeps the bytes as given. The stream closes at the end of the function, so
        // the file is complete before it is read.
        std::ofstream out(Path, std::ios::binary);
        out << bytes;
    }

    std::filesystem::path Path;
};

TEST_F(BuilderReading, AFileAndTheSameBytesInMemoryGiveTheSameDocument)
{
    Write(MixedPage);
    ReadHtmlFromFile(Document, Anchors, Path.string(), Page);
    const Lines fromFile = Summary(Document, Anchors, Page);

    // A second document with its own anchors and page data, so nothing left from the first reading
    // can make the two agree.
    TSectionList other(&Owner);
    other.SetFonts("Times New Roman", 12, clBtnText, clBlue, clBtnFace);
    TAnchorList otherAnchors;
    TPageInfo otherPage;
    ReadHtmlFromBuffer(other, otherAnchors, MixedPage, otherPage);

    EXPECT_EQ(fromFile, Summary(other, otherAnchors, otherPage));
    EXPECT_EQ(Page.PageTitle, "Mixed & matched");
    EXPECT_EQ(Page.PageBase, "file:///c|/web/");
    ASSERT_EQ(Anchors.size(), 2u);
    // Guards against two summaries that match only because both are nearly empty.
    EXPECT_GT(Document.Count(), 20);
}

TEST_F(BuilderReading, AMissingFileRaisesAndBuildsNothing)
{
    // The path was never written in this test, so opening the file must fail.
    EXPECT_THROW(ReadHtmlFromFile(Document, Anchors, Path.string(), Page), EInOutError);
    EXPECT_EQ(Document.Count(), 0);
}

// The whole buffer is read, however long: its start and its end are there.
TEST_F(BuilderReading, ReadsABufferLongerThan65535Bytes)
{
    std::string page = "<TITLE>Start</TITLE>";
    // Stops at the first size of 70000 or more, which is past 65535. The title and the last anchor
    // then mark both ends.
    while (page.size() < 70000) {
        page += "<P>Some words of a paragraph.\n";
    }
    page += "<P><A NAME=end>end";
    Read(page);
    EXPECT_EQ(Page.PageTitle, "Start");
    ASSERT_FALSE(Anchors.empty());
    EXPECT_EQ(Anchors.back().Name, "END");
    EXPECT_EQ(SectionAt(Document.Count() - 1).Text, u"end");
}

TEST_F(BuilderReading, KeepsTheTitleTo255Characters)
{
    Read("<TITLE>" + std::string(200, 'a') + "<B>" + std::string(200, 'b') + "</TITLE>x");
    // The <B> tag ends the title's text, so the 200 "b" after it are lost although there was room
    // for 55.
    EXPECT_EQ(Page.PageTitle, std::string(200, 'a'));
    Document.Clear();
    Read("<TITLE>" + std::string(200, 'a') + " " + std::string(200, 'b') + "</TITLE>x");
    // 200 letters, one blank and 54 letters make the full 255.
    EXPECT_EQ(Page.PageTitle, std::string(200, 'a') + " " + std::string(54, 'b'));
}

TEST_F(BuilderReading, TakesTheFirstHrefOfBase)
{
    Read("<BASE TARGET=x HREF=first HREF=second>a");
    EXPECT_EQ(Page.PageBase, "first");
}

// The style marks belong to one reading.
TEST_F(BuilderReading, StartsEveryReadingPlain)
{
    // Both styles are left open on purpose; the next reading must not inherit them.
    Read("<B><I>x");
    Document.Clear();
    Read("y");
    EXPECT_EQ(Runs(0), "y|-");
}

// Deep nesting is read as if at the bound: the level stops growing, but every
// end tag still closes one list.
TEST_F(BuilderReading, ReadsListsDeeperThanTheBoundAtTheBound)
{
    std::string page;
    for (int i = 0; i < 600; ++i) {
        page += "<UL>";
    }
    page += "<LI>deep";
    // 599 of the 600 lists are closed, so "outer" belongs to the first list, at level 1. If the
    // lists beyond level 512 were not counted, these end tags would close too many.
    for (int i = 0; i < 599; ++i) {
        page += "</UL>";
    }
    page += "<LI>outer</UL>after";
    Read(page);
    EXPECT_EQ(Blocks(), Lines({ "S0 ", "U512 deep", "U1 outer", "S0 after" }));
    // Each level indents by 35, which makes 17920 at the bound.
    EXPECT_EQ(SectionAt(1).Indent, 512 * 35);
}

struct HostileCase {
    const char* What;
    std::string Open;
    std::string Close;
    // The expected text form of the innermost block, where the level has stopped at 512.
    const char* DeepBlock;
};

// 100000 nested lists or block quotes need no more machine stack than one.
TEST_F(BuilderReading, ReadsHundredThousandNestedListsAndQuotes)
{
    const HostileCase cases[] = {
        { "lists", "<UL>", "</UL>", "U512 deep" },
        { "ordered lists", "<OL>", "</OL>", "O512#1 deep" },
        { "block quotes", "<BLOCKQUOTE>", "</BLOCKQUOTE>", "S512 deep" },
    };
    for (const HostileCase& c : cases) {
        std::string page;
        for (int i = 0; i < 100000; ++i) {
            page += c.Open;
        }
        // A block quote holds text directly; the lists need an item to hold it.
        page += c.Open == "<BLOCKQUOTE>" ? "deep" : "<LI>deep";
        for (int i = 0; i < 100000; ++i) {
            page += c.Close;
        }
        page += "after";
        Document.Clear();
        Read(page);
        // The two checks below count back from the end, so there must be enough blocks for that.
        ASSERT_GE(Document.Count(), 3) << c.What;
        EXPECT_EQ(Describe(*Document.Items(Document.Count() - 2)), c.DeepBlock) << c.What;
        EXPECT_EQ(Describe(*Document.Items(Document.Count() - 1)), "S0 after") << c.What;
    }
}

TEST_F(BuilderReading, ReadsAndLaysOutTenMegabytesWithoutATag)
{
    std::string page;
    page.reserve(10 * 1024 * 1024);
    while (page.size() < 10 * 1024 * 1024) {
        page += "words and more words\n";
    }
    Read(page);
    // Line ends in ordinary text are white space, so without a tag everything falls into one
    // section.
    ASSERT_EQ(Document.Count(), 1);
    // A section keeps at most 20255 characters and drops the rest.
    EXPECT_LE(SectionAt(0).TextLen, 20255);
    // The lower bound shows that the section was filled and cut off, not left almost empty.
    EXPECT_GT(SectionAt(0).TextLen, 20000);
    TRecordingCanvas canvas;
    int16_t scrollWidth = 0;
    EXPECT_GT(Document.Layout(canvas, 0, 600, scrollWidth), 0);
}

TEST_F(BuilderReading, RecordsHundredThousandAnchors)
{
    std::string page;
    for (int i = 0; i < 100000; ++i) {
        // A paragraph tag on every hundredth anchor spreads them over many sections; those in
        // between share one.
        page += "<A NAME=a" + std::to_string(i) + ">" + (i % 100 == 0 ? "<P>" : "") + "x</A> ";
    }
    Read(page);
    ASSERT_EQ(Anchors.size(), 100000u);
    EXPECT_EQ(Anchors[99999].Name, "A99999");
    // Looks at 101 of the anchors. The step is not a multiple of 100, so the samples fall at
    // different distances from the paragraph tags.
    for (std::size_t i = 0; i < Anchors.size(); i += 997) {
        EXPECT_GE(AnchorBlock(i), 0) << i;
    }
}

// Any bytes give a document (or the one reading error) that lays out.
TEST_F(BuilderReading, ReadsRandomBytes)
{
    const std::string alphabet = "<>/&;#!\"'= \n\tABHILPTUabhilpt0123456789\x1a\xff";
    // Random names must not send the images to the file system.
    Document.ShowImages = false;
    // Fixed seeds give the same pages on every run, and the seed in a failure message tells which
    // one to repeat. Odd seeds use all byte values; even ones draw from the alphabet above, which
    // makes tags and references far more frequent.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        std::string page(20000, ' ');
        for (char& c : page) {
            c = seed % 2 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        }
        Document.Clear();
        Anchors.clear();
        // An open comment is a legitimate outcome here. Any other exception gets past the handler
        // and fails the test.
        try {
            Read(page);
        } catch (const EParseError&) {
        }
        TRecordingCanvas canvas;
        int16_t scrollWidth = 0;
        EXPECT_NO_THROW(Document.Layout(canvas, 0, 600, scrollWidth)) << seed;
        // After an error too, the recorded anchors must name blocks that are still in the
        // document.
        for (std::size_t i = 0; i < Anchors.size(); ++i) {
            EXPECT_GE(AnchorBlock(i), 0) << seed;
        }
    }
}

} // namespace
