/*
 * Checks how a TSectionList stacks, places, paints, hit-tests, copies and clears its blocks, and
 * what the plain base block does by itself. Tests fill the fixture's document with probe blocks,
 * call the list, then read back from the probes the Ys, clip values and font names they were
 * handed. Positions therefore show up twice, in the list's results and in the probes' records. A
 * throwing block together with a recording message sink covers failed layout without opening a
 * real box. Probe records pile up over calls, so a test that lays out or paints repeatedly must
 * clear them or look at the last entry.
 */
#include "document/Cell.h"
#include "document/ProcessError.h"
#include "document/SectionBase.h"
#include "document/SectionList.h"
#include "surface/MessageBox.h"

#include "support/TestMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// A block of fixed height that notes how its container calls it.
class TProbeBlock : public TSectionBase {
public:
    explicit TProbeBlock(int16_t height, std::string link = "")
        : Height(height)
        , Link(std::move(link))
    {
        // Set here as well as in Layout, so a probe that was never laid out already has a height
        // to copy or compare.
        BlockHeight = height;
    }

    std::unique_ptr<TSectionBase> Duplicate(TSectionList*) const override
    {
        // The copy starts with empty call records and a zero width range, and with no document:
        // whoever asked for the duplicate has to attach it.
        auto copy = std::make_unique<TProbeBlock>(Height, Link);
        copy->BlockHeight = BlockHeight;
        copy->ScrollWidth = ScrollWidth;
        return copy;
    }

    TCoord Layout(TCanvas&, TCoord y, int16_t width, int16_t& scrollWidth) override
    {
        LayoutYs.push_back(y);
        BlockHeight = Height;
        // A ScrollWidth of 0 means the probe echoes the width it was given, negative ones
        // included; a positive value stands in for content wider than that.
        scrollWidth = ScrollWidth > 0 ? ScrollWidth : width;
        return BlockHeight;
    }

    TCoord Paint(
        TCanvas& canvas, const TRect& clipRect, int16_t clipWidth, int x, TCoord y) override
    {
        PaintYs.push_back(y);
        PaintX = x;
        PaintClipWidth = clipWidth;
        PaintClip = clipRect;
        // The base method stores y in BlockTop and returns y plus BlockHeight, which the list's
        // running position is checked against.
        return TSectionBase::Paint(canvas, clipRect, clipWidth, x, y);
    }

    bool LinkAt(TCanvas&, int x, TCoord y, std::string& url) override
    {
        if (Link.empty()) {
            return false;
        }
        // The coordinates go into the answer so that a test can tell a Y counted from the block's
        // own top from one counted from the document's.
        url = Link + " at " + std::to_string(x) + "," + std::to_string(y);
        return true;
    }

    void RefreshFonts() override
    {
        // Read at the moment of the call, so it shows whether the document pointer and its new
        // font name were already in place when the refresh came.
        FontNameSeen = Document ? Document->FontName : "(no document)";
        ++Refreshes;
        TSectionBase::RefreshFonts();
    }

    void WidthRange(TCanvas&, int16_t& minWidth, int16_t& maxWidth) override
    {
        minWidth = MinWidth;
        maxWidth = MaxWidth;
    }

    int16_t Height;
    std::string Link;
    int16_t ScrollWidth = 0;
    int16_t MinWidth = 0;
    int16_t MaxWidth = 0;
    std::vector<TCoord> LayoutYs;
    std::vector<TCoord> PaintYs;
    int PaintX = 0;
    int16_t PaintClipWidth = 0;
    TRect PaintClip;
    int Refreshes = 0;
    std::string FontNameSeen;
};

// A block that cannot be laid out, as a table with too many columns.
class TFailingBlock : public TSectionBase {
public:
    // Keeps a reference to the caller's flag and writes to it on destruction, so the flag must
    // live at least as long as the block.
    explicit TFailingBlock(bool& freed)
        : Freed(freed)
    {
        // A height other than 0 makes a failed block visible in the sums if it were counted: 10 +
        // 50 + 20 would give 80 instead of 30.
        BlockHeight = 50;
    }
    ~TFailingBlock() override { Freed = true; }

    TCoord Layout(TCanvas&, TCoord, int16_t, int16_t& scrollWidth) override
    {
        // Written before the throw, so the tests can prove that a width left behind by a failed
        // layout is not taken over.
        scrollWidth = 9999;
        throw EProcessError("Table has too many Columns");
    }

    bool& Freed;
};

struct TShownMessage {
    std::string Text;
    TMsgDlgType Type;
    TMsgDlgButtons Buttons;
};

// Records every message box and answers OK, for as long as it is installed.
class TMessageRecorder : public TMessageSink {
public:
    TMessageRecorder()
        : FPrevious(SetMessageSink(this))
    {
    }
    ~TMessageRecorder() override { SetMessageSink(FPrevious); }

    TModalResult Show(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) override
    {
        Shown.push_back({ text, type, buttons });
        return TModalResult::mrOk;
    }

    std::vector<TShownMessage> Shown;

private:
    TMessageSink* FPrevious;
};

// Members are built in the order they are declared and destroyed in reverse, so the document goes
// first, while the canvas, the message recorder and the test screen still exist.
class CoreDocumentTest : public testing::Test {
protected:
    // Adds probe blocks of the given heights and lays the document out.
    void Build(std::initializer_list<int16_t> heights)
    {
        for (const int16_t height : heights) {
            Document.Add(std::make_unique<TProbeBlock>(height));
        }
        int16_t scrollWidth = 0;
        // Each probe has one entry in LayoutYs after this, counted from Y 0, so a test that lays
        // out again reads back() rather than the whole list.
        Document.Layout(Canvas, 0, 500, scrollWidth);
    }
    // The cast to a reference throws std::bad_cast if the block is no probe. The index is the
    // current one, which shifts when a block before it is dropped.
    TProbeBlock& Probe(int index) { return dynamic_cast<TProbeBlock&>(*Document.Items(index)); }

    TTestScreenScope ScreenScope;
    TRecordingCanvas Canvas;
    TMessageRecorder Messages;
    TSectionList Document { nullptr };
};

TEST_F(CoreDocumentTest, EmptyDocumentLaysOutPaintsAndHitsNothing)
{
    // Starts at a value that no empty layout would give, so the 0 below proves that the output was
    // written.
    int16_t scrollWidth = 77;
    EXPECT_EQ(Document.Layout(Canvas, 0, 500, scrollWidth), 0);
    EXPECT_EQ(scrollWidth, 0);
    // With no heights to add, the Y that goes in comes out again.
    EXPECT_EQ(Document.Paint(Canvas, { 0, 0, 600, 400 }, 1000, 10, 123), 123);
    EXPECT_TRUE(Canvas.Ops.empty());
    std::string url = "unchanged";
    for (const int y : { -1, 0, 10, 40000 }) {
        EXPECT_FALSE(Document.LinkAt(Canvas, 5, y, url)) << y;
    }
    EXPECT_EQ(url, "unchanged");
    int32_t top = -7;
    int index = -7;
    EXPECT_EQ(Document.BlockAt(0, top, index), nullptr);
    EXPECT_EQ(Document.TopOfBlock(3), 0);
    int16_t minWidth = -1;
    int16_t maxWidth = -1;
    Document.WidthRange(Canvas, minWidth, maxWidth);
    EXPECT_EQ(minWidth, 0);
    EXPECT_EQ(maxWidth, 0);
}

TEST_F(CoreDocumentTest, BlockThatFailsLayoutIsReportedOnceAndDropped)
{
    bool freed = false;
    Document.Add(std::make_unique<TProbeBlock>(10));
    Document.Add(std::make_unique<TFailingBlock>(freed));
    Document.Add(std::make_unique<TProbeBlock>(20));
    // Wider than the 500 given to the layout, so the expected result is the larger of 640 and the
    // last probe's 500, with the thrower's 9999 left out.
    Probe(0).ScrollWidth = 640;

    int16_t scrollWidth = 0;
    // The list catches the error, shows its text, frees the block and carries on with the next one
    // at the same Y. The height is thus 10 + 20.
    EXPECT_EQ(Document.Layout(Canvas, 0, 500, scrollWidth), 30);
    EXPECT_EQ(scrollWidth, 640) << "the failed block adds nothing to the scroll width";
    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_EQ(Messages.Shown[0].Text, "Table has too many Columns");
    EXPECT_EQ(Messages.Shown[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(Messages.Shown[0].Buttons, mbOK);
    EXPECT_TRUE(freed);
    ASSERT_EQ(Document.Count(), 2);
    EXPECT_EQ(Probe(1).Height, 20);
    EXPECT_EQ(Probe(1).LayoutYs, (std::vector<TCoord> { 10 }))
        << "the next block takes the failed one's place";

    // The thrower has left the list, so nothing fails this time and the message count stays at 1.
    EXPECT_EQ(Document.Layout(Canvas, 0, 500, scrollWidth), 30);
    EXPECT_EQ(Messages.Shown.size(), 1u) << "a second layout shows no box";
}

// Most table cells hold one block, laid out without the sums a longer list
// needs: the same Y, height and scroll width, never below 0.
TEST_F(CoreDocumentTest, OneBlockLaysOutAsInALongerList)
{
    Document.Add(std::make_unique<TProbeBlock>(12));
    int16_t scrollWidth = 7;
    // The probe echoes -30 as its scroll width and the list raises that to 0.
    EXPECT_EQ(Document.Layout(Canvas, 40, -30, scrollWidth), 12);
    EXPECT_EQ(scrollWidth, 0) << "a negative width scrolls nothing";
    EXPECT_EQ(Document.LayoutTop, 40);
    // Place moves content that has been laid out to a new Y and returns its height, not its
    // bottom: 12, not 82.
    EXPECT_EQ(Document.Place(Canvas, 70, -30), 12);
    EXPECT_EQ(Document.LayoutTop, 70);
    EXPECT_EQ(Probe(0).LayoutYs, (std::vector<TCoord> { 40, 70 }))
        << "a block that knows no better is laid out again at its place";
    TCoord top = -1;
    int index = -1;
    // BlockAt counts from the top of the list, not from LayoutTop: the block holds positions 0 to
    // 11 although the list now stands at Y 70.
    EXPECT_EQ(Document.BlockAt(11, top, index), Document.Items(0));
    EXPECT_EQ(Document.BlockAt(12, top, index), nullptr);
}

TEST_F(CoreDocumentTest, OnlyBlockThatFailsLayoutIsReportedAndDropped)
{
    bool freed = false;
    Document.Add(std::make_unique<TFailingBlock>(freed));
    int16_t scrollWidth = 5;
    // With the one block gone the result is that of an empty list: height 0, and the 5 in
    // scrollWidth overwritten with 0.
    EXPECT_EQ(Document.Layout(Canvas, 0, 500, scrollWidth), 0);
    EXPECT_EQ(scrollWidth, 0) << "the failed block adds nothing to the scroll width";
    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_EQ(Messages.Shown[0].Text, "Table has too many Columns");
    EXPECT_TRUE(freed);
    EXPECT_EQ(Document.Count(), 0);
}

TEST_F(CoreDocumentTest, LayoutStacksBlocksFromTheGivenY)
{
    Document.Add(std::make_unique<TProbeBlock>(10));
    Document.Add(std::make_unique<TProbeBlock>(25));
    Document.Add(std::make_unique<TProbeBlock>(5));
    int16_t scrollWidth = 0;
    // The result is the height 10 + 25 + 5, not the bottom edge at 90. The blocks themselves get
    // absolute Ys: 50, then 50 + 10 = 60, then 60 + 25 = 85.
    EXPECT_EQ(Document.Layout(Canvas, 50, 300, scrollWidth), 40);
    EXPECT_EQ(Document.LayoutTop, 50);
    EXPECT_EQ(scrollWidth, 300);
    EXPECT_EQ(Probe(1).LayoutYs, (std::vector<TCoord> { 60 }));
    EXPECT_EQ(Probe(2).LayoutYs, (std::vector<TCoord> { 85 }));
}

// Each height fits in an int16_t, but their sum passes 32767 at the second block. Tops and totals
// therefore have to be summed in a wider type, or the later blocks would land at wrong places.
TEST_F(CoreDocumentTest, TallDocumentGivesEveryBlockItsTrueY)
{
    Build({ 30000, 30000, 30000, 10 });
    int16_t scrollWidth = 0;
    EXPECT_EQ(Document.Layout(Canvas, 0, 500, scrollWidth), 90010);
    EXPECT_EQ(Probe(2).LayoutYs.back(), 60000);
    EXPECT_EQ(Probe(3).LayoutYs.back(), 90000);
    EXPECT_EQ(Document.TopOfBlock(3), 90000);
    TCoord top = 0;
    int index = 0;
    EXPECT_EQ(Document.BlockAt(90005, top, index), Document.Items(3));
    EXPECT_EQ(top, 90000);
    EXPECT_EQ(index, 3);
}

// A span includes its top and excludes its bottom, so with tops at 0, 10 and 30 position 10
// belongs to the second block and 60 to none. Positions above the document count as the first
// block, whereas those past the end give null.
TEST_F(CoreDocumentTest, BlockAtFindsTheBlockWhoseSpanHoldsThePosition)
{
    Build({ 10, 20, 30 });
    struct Case {
        int32_t Pos;
        int Index; // -1: none
        int32_t Top;
    } cases[] = {
        { -5, 0, 0 },
        { 0, 0, 0 },
        { 9, 0, 0 },
        { 10, 1, 10 },
        { 29, 1, 10 },
        { 30, 2, 30 },
        { 59, 2, 30 },
        { 60, -1, -7 },
        { 100000, -1, -7 },
    };
    for (const Case& c : cases) {
        // Marker values that no block could yield; finding them unchanged shows that a miss writes
        // to neither output.
        int32_t top = -7;
        int index = -7;
        TSectionBase* block = Document.BlockAt(c.Pos, top, index);
        if (c.Index < 0) {
            EXPECT_EQ(block, nullptr) << c.Pos;
            EXPECT_EQ(index, -7) << "outputs stay as they were at " << c.Pos;
        } else {
            EXPECT_EQ(block, Document.Items(c.Index)) << c.Pos;
            EXPECT_EQ(index, c.Index) << c.Pos;
        }
        EXPECT_EQ(top, c.Top) << c.Pos;
    }
}

// Indexes out of range are clamped at both ends. From 3 on the answer is the top of the last
// block, 10 + 20 = 30, and not the end of the document at 60.
TEST_F(CoreDocumentTest, TopOfBlockStopsAtTheLastBlock)
{
    Build({ 10, 20, 30 });
    struct Case {
        int N;
        int32_t Top;
    } cases[] = {
        { -1, 0 },
        { 0, 0 },
        { 1, 10 },
        { 2, 30 },
        { 3, 30 },
        { 4, 30 },
        { 1000, 30 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Document.TopOfBlock(c.N), c.Top) << c.N;
    }
}

// A block is asked when its top is above the band's bottom and its bottom is at or below the
// band's top. For the band 110-130 this takes the block ending at 110 and leaves out the one
// starting at 130.
TEST_F(CoreDocumentTest, PaintAsksOnlyTheBlocksMeetingTheBand)
{
    // From Y 100 the blocks span 100-110, 110-130, 130-160 and 160-200.
    Build({ 10, 20, 30, 40 });
    struct Case {
        TRect Band;
        std::vector<int> Asked;
    } cases[] = {
        { { 0, 115, 600, 125 }, { 1 } },
        { { 0, 110, 600, 130 }, { 0, 1 } }, // a bottom on the band's top still counts
        { { 0, 50, 600, 100 }, {} }, // a top on the band's bottom does not
        { { 0, 0, 600, 100000 }, { 0, 1, 2, 3 } },
        { { 0, 200, 600, 300 }, { 3 } },
        { { 0, 201, 600, 300 }, {} },
        { { 0, 159, 600, 161 }, { 2, 3 } },
    };
    const TCoord tops[] = { 100, 110, 130, 160 };
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) {
            // The probes serve all the cases, so the Ys of the previous band must go before the
            // next one is painted.
            Probe(i).PaintYs.clear();
        }
        // Blocks outside the band still add their heights: 100 + 10 + 20 + 30 + 40 is 200 for
        // every band, even one that meets no block.
        EXPECT_EQ(Document.Paint(Canvas, c.Band, 1000, 10, 100), 200) << c.Band.Top;
        for (int i = 0; i < 4; ++i) {
            const bool asked = std::find(c.Asked.begin(), c.Asked.end(), i) != c.Asked.end();
            EXPECT_EQ(
                Probe(i).PaintYs, asked ? std::vector<TCoord> { tops[i] } : std::vector<TCoord> {})
                << "block " << i << " in band " << c.Band.Top << "-" << c.Band.Bottom;
            if (asked) {
                EXPECT_EQ(Probe(i).PaintX, 10);
                EXPECT_EQ(Probe(i).PaintClipWidth, 1000);
                EXPECT_EQ(Probe(i).PaintClip, c.Band);
                EXPECT_EQ(Probe(i).BlockTop, tops[i]);
            }
        }
    }
}

TEST_F(CoreDocumentTest, PaintKeepsYsPastSixteenBits)
{
    Build({ 10, 20, 30 });
    // Cut to sixteen bits this Y would be 100, and the middle block would be painted at 110
    // instead of 65646.
    const TCoord y = 65536 + 100;
    // Offsets 15 to 25 lie inside the middle block's 10 to 30, clear of both neighbours.
    const TRect band { 0, y + 15, 600, y + 25 };
    EXPECT_EQ(Document.Paint(Canvas, band, 1000, 10, y), y + 60);
    EXPECT_TRUE(Probe(0).PaintYs.empty());
    EXPECT_EQ(Probe(1).PaintYs, (std::vector<TCoord> { y + 10 }));
    EXPECT_TRUE(Probe(2).PaintYs.empty());
}

TEST_F(CoreDocumentTest, LinkAtAsksTheBlockUnderThePointWithItsOwnY)
{
    Document.Add(std::make_unique<TProbeBlock>(10));
    Document.Add(std::make_unique<TProbeBlock>(20, "next.htm"));
    int16_t scrollWidth = 0;
    Document.Layout(Canvas, 0, 500, scrollWidth);
    std::string url = "unchanged";
    // The point hits the first block, whose link is empty, so the block itself declines and url is
    // left alone.
    EXPECT_FALSE(Document.LinkAt(Canvas, 5, 5, url));
    EXPECT_FALSE(Document.LinkAt(Canvas, 5, 30, url)) << "below the last block";
    EXPECT_EQ(url, "unchanged");
    // Document Y 15 less the block's top of 10 gives the 5 in the answer; x is passed on as it is.
    EXPECT_TRUE(Document.LinkAt(Canvas, 7, 15, url));
    EXPECT_EQ(url, "next.htm at 7,5");
}

// The two limits are gathered separately, so the result need not be the range of any one block:
// here 40 comes from the second block and 100 from the first.
TEST_F(CoreDocumentTest, WidthRangeTakesTheLargestOfEach)
{
    Build({ 10, 10 });
    Probe(0).MinWidth = 10;
    Probe(0).MaxWidth = 100;
    Probe(1).MinWidth = 40;
    Probe(1).MaxWidth = 60;
    int16_t minWidth = 0;
    int16_t maxWidth = 0;
    Document.WidthRange(Canvas, minWidth, maxWidth);
    EXPECT_EQ(minWidth, 40);
    EXPECT_EQ(maxWidth, 100);
}

TEST_F(CoreDocumentTest, AddAttachesTheBlockAndIgnoresNone)
{
    Document.SetFonts("Arial", 12, clBlack, clBlue, clWhite);
    Document.Add(nullptr);
    EXPECT_EQ(Document.Count(), 0);
    Document.Add(std::make_unique<TProbeBlock>(10));
    EXPECT_EQ(Probe(0).Document, &Document);
    // Adding a block refreshes its fonts once, so a block added after SetFonts still picks up the
    // document's defaults.
    EXPECT_EQ(Probe(0).Refreshes, 1);
    EXPECT_EQ(Probe(0).FontNameSeen, "Arial")
        << "the document is stored before the fonts are derived";
}

TEST_F(CoreDocumentTest, SetFontsStoresTheDefaultsAndRefreshesEveryBlock)
{
    Build({ 10, 20 });
    std::vector<TSectionList*> senders;
    Document.OnBackgroundChange = [&senders](TSectionList* sender) { senders.push_back(sender); };
    // Longer than the 33 characters a face name may have here; the rest is cut off, and the blocks
    // see the shortened name.
    const std::string face(40, 'F');
    Document.SetFonts(face, 14, clMaroon, clNavy, clSilver);
    EXPECT_EQ(Document.FontName, std::string(33, 'F'));
    EXPECT_EQ(Document.FontSize, 14);
    EXPECT_EQ(Document.FontColor, clMaroon);
    EXPECT_EQ(Document.HotSpotColor, clNavy);
    EXPECT_EQ(Document.Background, clSilver);
    EXPECT_EQ(senders, (std::vector<TSectionList*> { &Document }));
    // One refresh came from being added in Build, the other from SetFonts.
    EXPECT_EQ(Probe(0).Refreshes, 2);
    EXPECT_EQ(Probe(1).FontNameSeen, std::string(33, 'F'));
}

TEST_F(CoreDocumentTest, DuplicateIsAPrintCopyWithoutThePictures)
{
    int requests = 0;
    int backgroundChanges = 0;
    // Called before the handler is set, so the counter starts at 0 and can only rise through what
    // follows.
    Document.SetFonts("Times New Roman", 14, clGreen, clPurple, clYellow);
    Document.ShowImages = true;
    Document.StopAtPageBottom = true;
    Document.OnBitmapRequest
        = [&requests](TDocumentOwner*, const std::string&, TBitmap&) { ++requests; };
    Document.OnBackgroundChange = [&backgroundChanges](TSectionList*) { ++backgroundChanges; };
    Document.BackgroundBitmap = TBitmap(4, 4);
    Document.BackgroundImageName = "BACK.GIF";
    Document.ImageCache["LOGO.GIF"] = TBitmap(2, 2);
    Build({ 10, 20 });

    // The copy constructor duplicates the blocks and takes over the settings and the bitmap
    // request handler, but leaves behind the pictures and the background handler.
    auto copy = std::make_unique<TSectionList>(Document);
    EXPECT_TRUE(copy->ShowImages);
    EXPECT_FALSE(copy->Printing);
    EXPECT_TRUE(copy->StopAtPageBottom);
    EXPECT_EQ(copy->FontName, "Times New Roman");
    EXPECT_EQ(copy->FontSize, 14);
    EXPECT_EQ(copy->FontColor, clGreen);
    EXPECT_EQ(copy->HotSpotColor, clPurple);
    EXPECT_EQ(copy->Background, clYellow);
    EXPECT_EQ(copy->Owner, Document.Owner);
    EXPECT_FALSE(copy->BackgroundBitmap.has_value());
    EXPECT_FALSE(copy->BackgroundImageName.has_value());
    EXPECT_TRUE(copy->ImageCache.empty());
    EXPECT_FALSE(copy->OnBackgroundChange);
    EXPECT_EQ(copy->LayoutTop, 0);
    ASSERT_TRUE(copy->OnBitmapRequest);
    TBitmap none;
    // The copied handler still refers to this test's counter, so calling it through the copy
    // raises the same count.
    copy->OnBitmapRequest(nullptr, "X.GIF", none);
    EXPECT_EQ(requests, 1);

    ASSERT_EQ(copy->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        // A reference keeps the call out of typeid's operand; as the class is polymorphic, typeid
        // still gives the block's real type.
        const TSectionBase& copied = *copy->Items(i);
        EXPECT_EQ(typeid(copied), typeid(TProbeBlock));
        EXPECT_NE(copy->Items(i), Document.Items(i));
        EXPECT_EQ(copy->Items(i)->Document, copy.get());
        EXPECT_EQ(copy->Items(i)->BlockHeight, Document.Items(i)->BlockHeight);
    }

    copy->SetFonts("Times New Roman", 14, clBlack, clBlack, clWhite);
    EXPECT_EQ(Document.FontColor, clGreen);
    EXPECT_EQ(Document.HotSpotColor, clPurple);
    EXPECT_EQ(Document.Background, clYellow);
    EXPECT_EQ(backgroundChanges, 0) << "the copy does not tell the source's handler";

    // Emptied before the copy is laid out, so blocks shared between the two would be gone by then.
    Document.Clear();
    int16_t scrollWidth = 0;
    EXPECT_EQ(copy->Layout(Canvas, 0, 700, scrollWidth), 30)
        << "the copy outlives its source's blocks";
}

TEST_F(CoreDocumentTest, CellCopyHoldsCopiesOfEveryBlockForItsDocument)
{
    TCell source(&Document);
    source.Add(std::make_unique<TProbeBlock>(10, "a"));
    source.Add(std::make_unique<TProbeBlock>(20));
    TSectionList other(nullptr);
    // The first argument, not the source's own document, decides which document the cell and its
    // copied blocks belong to.
    const TCell copy(&other, source);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Document, &other);
    EXPECT_EQ(copy.Items(0)->Document, &other);
    EXPECT_EQ(dynamic_cast<TProbeBlock&>(*copy.Items(0)).Link, "a");
    EXPECT_EQ(copy.Items(1)->BlockHeight, 20);
}

// Clear removes what was read into the document, blocks and pictures alike, and leaves how it is
// to be shown, so the next content starts with the same fonts and image setting.
TEST_F(CoreDocumentTest, ClearFreesBlocksAndPicturesButKeepsTheDefaults)
{
    Document.SetFonts("Arial", 10, clRed, clBlue, clWhite);
    Document.ShowImages = true;
    Document.BackgroundBitmap = TBitmap(4, 4);
    Document.BackgroundImageName = "BACK.GIF";
    Document.ImageCache["LOGO.GIF"] = TBitmap(2, 2);
    Build({ 10 });
    Document.Clear();
    EXPECT_EQ(Document.Count(), 0);
    EXPECT_FALSE(Document.BackgroundBitmap.has_value());
    EXPECT_FALSE(Document.BackgroundImageName.has_value());
    EXPECT_TRUE(Document.ImageCache.empty());
    EXPECT_EQ(Document.FontName, "Arial");
    EXPECT_EQ(Document.FontColor, clRed);
    EXPECT_TRUE(Document.ShowImages);
}

TEST(SectionBaseTest, BaseBlockKeepsItsHeightAndReportsTheWidthItIsGiven)
{
    TRecordingCanvas canvas;
    TSectionBase block;
    block.BlockHeight = 14;
    int16_t scrollWidth = 0;
    EXPECT_EQ(block.Layout(canvas, 0, 500, scrollWidth), 14);
    EXPECT_EQ(scrollWidth, 500);
    EXPECT_EQ(block.Paint(canvas, { 0, 0, 600, 400 }, 1000, 10, 100), 114);
    EXPECT_EQ(block.BlockTop, 100);
    // Paint does not consult the band for its result: 200 + 14 is returned though the block starts
    // below 50.
    EXPECT_EQ(block.Paint(canvas, { 0, 0, 600, 50 }, 1000, 10, 200), 214) << "below the band";
    EXPECT_TRUE(canvas.Ops.empty());

    std::string url = "unchanged";
    // The first, a middle and the last row of a block 14 high.
    for (const int16_t y : { 0, 7, 13 }) {
        EXPECT_FALSE(block.LinkAt(canvas, 20, y, url));
    }
    EXPECT_EQ(url, "unchanged");
    int16_t minWidth = -1;
    int16_t maxWidth = -1;
    block.WidthRange(canvas, minWidth, maxWidth);
    EXPECT_EQ(minWidth, 0);
    EXPECT_EQ(maxWidth, 0);
}

// The place of a block belongs to its last painting and is not copied, so BlockTop goes from 300
// back to 0.
TEST(SectionBaseTest, BaseDuplicateCopiesTheHeightOnly)
{
    TSectionBase block;
    block.BlockHeight = 14;
    block.BlockTop = 300;
    const auto copy = block.Duplicate(nullptr);
    const TSectionBase& copied = *copy;
    EXPECT_EQ(typeid(copied), typeid(TSectionBase));
    EXPECT_EQ(copy->BlockHeight, 14);
    EXPECT_EQ(copy->BlockTop, 0);
    EXPECT_EQ(copy->Document, nullptr);
}

} // namespace
