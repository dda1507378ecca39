#include "ViewerFixture.h"

#include "surface/Exceptions.h"
#include "viewer/QtPrinterSurface.h"

#include <QFile>
#include <QPrinter>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A printer of 420 x 100 dots at 96 dots per inch: pages of 400 by 100
// document units once the margins are taken off the width.
class TRecordingPrinter : public TPrinterSurface {
public:
    void BeginDoc() override { Events.push_back("begin"); }
    void NewPage() override
    {
        if (FailAtNewPage) {
            throw std::runtime_error("printer jammed");
        }
        Events.push_back("new page");
        PageStarts.push_back(Recorder.Ops.size());
    }
    void EndDoc() override { Events.push_back("end"); }
    void Abort() override { Events.push_back("abort"); }
    TCanvas& Canvas() override { return Recorder; }
    int PageWidth() const override { return Width; }
    int PageHeight() const override { return Height; }

    // The operations of every drawn page, in order.
    std::vector<std::vector<TDrawOp>> Pages() const
    {
        std::vector<std::vector<TDrawOp>> pages;
        if (Recorder.Ops.empty() && PageStarts.empty()) {
            return pages;
        }
        std::vector<std::size_t> starts { 0 };
        starts.insert(starts.end(), PageStarts.begin(), PageStarts.end());
        starts.push_back(Recorder.Ops.size());
        for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
            pages.emplace_back(Recorder.Ops.begin() + static_cast<std::ptrdiff_t>(starts[i]),
                Recorder.Ops.begin() + static_cast<std::ptrdiff_t>(starts[i + 1]));
        }
        return pages;
    }

    TRecordingCanvas Recorder;
    std::vector<std::string> Events;
    std::vector<std::size_t> PageStarts;
    int Width = 420;
    int Height = 100;
    bool FailAtNewPage = false;
};

// The texts that show on a page of `height` units, with the document Y of
// their baselines. Lines drawn beyond the page are clipped by the paper.
std::vector<std::string> Texts(const std::vector<TDrawOp>& page, int height = 100)
{
    std::vector<std::string> texts;
    for (const TDrawOp& op : page) {
        const TTextMetrics metrics = TestTextMetrics(op.Font);
        const int top = op.Mapping.WindowOrg.Y;
        const bool shows = op.Y + metrics.Descent > top
            && op.Y - (metrics.Height - metrics.Descent) < top + height;
        if (op.Kind == TDrawKind::Text && shows) {
            texts.push_back(op.Text + "@" + std::to_string(op.Y));
        }
    }
    return texts;
}

// Lines of one line each, 16 units high: 30 of them fill five pages.
std::string Lines(int count)
{
    std::string html;
    for (int i = 0; i < count; ++i) {
        html.append("L").append(std::to_string(i)).append("<BR>");
    }
    return html;
}

std::vector<std::string> Events(std::initializer_list<const char*> events)
{
    return std::vector<std::string>(events.begin(), events.end());
}

class PrintPagesTest : public ViewerTest {
protected:
    TRecordingPrinter Printer;
};

TEST_F(PrintPagesTest, ShortDocumentPrintsOnePage)
{
    ShowText(Lines(3));
    Viewer->PrintPages(1, 9999, Printer);
    EXPECT_EQ(Printer.Events, Events({ "begin", "end" }));
    const auto pages = Printer.Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Texts(pages[0]), (std::vector<std::string> { "L0@12", "L1@28", "L2@44" }));
    // One unit is one screen pixel, from the page's top in the document.
    const TMapping mapping = pages[0].front().Mapping;
    EXPECT_EQ(mapping.WindowExt, (TPoint { 96, 96 }));
    EXPECT_EQ(mapping.ViewportExt, (TPoint { 96, 96 }));
    EXPECT_EQ(mapping.WindowOrg, (TPoint { 0, 0 }));
}

TEST_F(PrintPagesTest, PagesEndAboveTheLineThatCrossesTheirBottom)
{
    // One paragraph of 50-character lines: line 6 runs from 96 to 112.
    std::string words;
    for (int i = 0; i < 200; ++i) {
        words.append("w").append(std::to_string(i % 10)).append("xx ");
    }
    ShowText(words);
    Viewer->PrintPages(1, 9999, Printer);
    const auto pages = Printer.Pages();
    ASSERT_EQ(pages.size(), 1u + Printer.PageStarts.size());
    ASSERT_GE(pages.size(), 2u);
    const auto first = Texts(pages[0]);
    const auto second = Texts(pages[1]);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // The first page's last baseline is that of the line from 80 to 96; the
    // second page starts with the line from 96, at the top of the paper.
    EXPECT_EQ(first.back().substr(first.back().find('@')), "@92");
    EXPECT_EQ(second.front().substr(second.front().find('@')), "@108");
    EXPECT_EQ(pages[1].front().Mapping.WindowOrg, (TPoint { 0, 96 }));
}

TEST_F(PrintPagesTest, PictureTallerThanAPageIsCutAndContinued)
{
    Viewer->SetViewImages(true);
    Viewer->SetOnBitmapRequest([](TDocumentOwner*, const std::string&, TBitmap& bitmap) {
        bitmap = TBitmap(30, 250, 0xFF808080);
    });
    ShowText("<IMG SRC=\"tall.gif\">");
    Viewer->PrintPages(1, 9999, Printer);
    const auto pages = Printer.Pages();
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        std::vector<TDrawOp> pictures;
        for (const TDrawOp& op : pages[i]) {
            if (op.Kind == TDrawKind::StretchedPicture) {
                pictures.push_back(op);
            }
        }
        ASSERT_EQ(pictures.size(), 1u) << i;
        EXPECT_EQ(pictures[0].Box.Height(), 250);
        EXPECT_EQ(pictures[0].Mapping.WindowOrg.Y, static_cast<int>(i) * 100) << i;
    }
}

TEST_F(PrintPagesTest, RangeIsCutAsInAFullPrint)
{
    ShowText(Lines(30));
    Viewer->PrintPages(1, 9999, Printer);
    const auto full = Printer.Pages();
    ASSERT_EQ(full.size(), 5u);
    EXPECT_EQ(
        Printer.Events, Events({ "begin", "new page", "new page", "new page", "new page", "end" }));

    TRecordingPrinter range;
    Viewer->PrintPages(3, 4, range);
    const auto pages = range.Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(range.Events, Events({ "begin", "new page", "end" }));
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Texts(pages[i]), Texts(full[i + 2]));
        EXPECT_EQ(pages[i].front().Mapping, full[i + 2].front().Mapping);
    }
    EXPECT_EQ(Texts(pages[0]).front(), "L12@204");
}

TEST_F(PrintPagesTest, RangeBeyondTheEndPrintsNothing)
{
    ShowText(Lines(30));
    Viewer->PrintPages(7, 9, Printer);
    EXPECT_EQ(Printer.Events, Events({ "begin", "abort" }));
    EXPECT_TRUE(Printer.Recorder.Ops.empty());
}

// Pages are cut to the end of a copy past 16 bits, and no further: the
// loop ends there instead of running on to page 9999.
TEST_F(PrintPagesTest, CopyTallerThan32767UnitsPrintsToItsEnd)
{
    ShowBlocks(4000, 20); // 80000 units, 80 pages
    Printer.Height = 1000;
    Viewer->PrintPages(1, 9999, Printer);
    EXPECT_EQ(Printer.PageStarts.size(), 79u) << "a new page before each page after the first";
    EXPECT_EQ(Printer.Events.back(), "end");
}

// 12500 lines of 16 units, 200000 in all, on pages of 1000: each page ends
// above the line that crosses its bottom, 62 lines a page, to the last line.
TEST_F(PrintPagesTest, LongCopyIsCutIntoPagesToItsLastLine)
{
    ShowText(Lines(12500));
    Printer.Height = 1000;
    Viewer->PrintPages(1, 9999, Printer);
    const auto pages = Printer.Pages();
    ASSERT_EQ(pages.size(), 202u); // 201 pages of 62 lines, then 38
    for (std::size_t i = 0; i < pages.size(); ++i) {
        ASSERT_EQ(pages[i].front().Mapping.WindowOrg.Y, static_cast<int>(i) * 62 * 16) << i;
    }
    const std::vector<std::string> last = Texts(pages.back(), 1000);
    ASSERT_EQ(last.size(), 38u);
    EXPECT_EQ(last.front(), "L12462@" + std::to_string(12462 * 16 + 12));
    EXPECT_EQ(last.back(), "L12499@" + std::to_string(12499 * 16 + 12));
    EXPECT_EQ(Printer.Events.back(), "end");
}

TEST_F(PrintPagesTest, TextAndLinksPrintBlackOnWhite)
{
    Viewer->SetDefFontColor(clRed);
    Viewer->SetDefHotSpotColor(clLime);
    Viewer->SetDefBackground(clNavy);
    ShowText("<BODY TEXT=#FF0000 LINK=#00FF00 BGCOLOR=#000080>red text "
             "<A HREF=\"x.htm\">a link</A><UL><LI>item</UL>");
    Viewer->PrintPages(1, 9999, Printer);
    ASSERT_FALSE(Printer.Recorder.Ops.empty());
    int texts = 0;
    for (const TDrawOp& op : Printer.Recorder.Ops) {
        switch (op.Kind) {
        case TDrawKind::Text:
        case TDrawKind::ClippedText:
            ++texts;
            EXPECT_EQ(ColorToRGB(op.Font.Color()), clBlack) << op.Text;
            break;
        case TDrawKind::Fill:
            EXPECT_EQ(ColorToRGB(op.BrushColor), clWhite);
            break;
        case TDrawKind::Line:
        case TDrawKind::Rectangle:
        case TDrawKind::Ellipse:
            EXPECT_EQ(ColorToRGB(op.PenColor), clBlack);
            break;
        default:
            break;
        }
    }
    EXPECT_GE(texts, 3);
    // The screen's document keeps its colours.
    EXPECT_EQ(Viewer->FDocument->FontColor, clRed);
    EXPECT_EQ(Viewer->FScroller->Color(), clNavy);
}

TEST_F(PrintPagesTest, PrinterErrorEndsTheJobAndPassesOn)
{
    ShowText(Lines(30));
    const TSectionBase* first = Viewer->FDocument->Items(0);
    Printer.FailAtNewPage = true;
    EXPECT_THROW(Viewer->PrintPages(1, 9999, Printer), std::runtime_error);
    EXPECT_EQ(Printer.Events, Events({ "begin", "end" }));
    EXPECT_EQ(Viewer->FDocument->Items(0), first);
}

// Pages of a PDF file, counted by their page objects.
int PdfPages(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const std::string pdf = file.readAll().toStdString();
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// The page content streams of a PDF file, inflated.
std::vector<std::string> PdfContents(const QString& fileName)
{
    QFile file(fileName);
    std::vector<std::string> contents;
    if (!file.open(QIODevice::ReadOnly)) {
        return contents;
    }
    const QByteArray pdf = file.readAll();
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at)) {
        at += 7;
        const qsizetype end = pdf.indexOf("endstream", at);
        if (end < 0) {
            break;
        }
        // qUncompress wants the length first; it grows its buffer as needed.
        QByteArray packed("\x00\x01\x00\x00", 4);
        packed += pdf.mid(at, end - at);
        const QByteArray content = qUncompress(packed);
        if (content.startsWith("/GSa")) {
            contents.push_back(content.toStdString());
        }
        at = end + 9;
    }
    return contents;
}

TEST_F(PrintPagesTest, PdfFileHasThePagesDrawnAndNoBlankSheet)
{
    struct Case {
        int Lines;
        int Pages;
    };
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    TQtPrinterSurface probe(printer);
    const int pageHeight = probe.PageHeight() * 96 / printer.resolution();
    const int perPage = pageHeight / 16;
    const Case cases[] = { { 3, 1 }, { perPage * 2 + 1, 3 }, { perPage * 2, 2 } };
    for (const Case& c : cases) {
        ShowText(Lines(c.Lines));
        const QString file
            = QString::fromStdString(PathOf("out" + std::to_string(c.Lines) + ".pdf"));
        printer.setOutputFileName(file);
        Viewer->PrintPages(1, 9999, printer);
        EXPECT_EQ(PdfPages(file), c.Pages) << c.Lines;
    }
}

// A job that draws no page leaves no file, and pages are clipped to what the
// paper shows, so that lines of the neighbouring pages stay out of the margins.
TEST_F(PrintPagesTest, PdfOfARangeBeyondTheEndIsNotWritten)
{
    ShowText(Lines(3));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = QString::fromStdString(PathOf("none.pdf"));
    printer.setOutputFileName(file);
    Viewer->PrintPages(7, 9, printer);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(PrintPagesTest, PdfPagesAreClippedToThePaper)
{
    ShowText(Lines(200));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = QString::fromStdString(PathOf("clipped.pdf"));
    printer.setOutputFileName(file);
    Viewer->PrintPages(1, 9999, printer);
    const std::string clip = std::to_string(printer.width()) + " 0 l";
    const std::vector<std::string> contents = PdfContents(file);
    ASSERT_GE(PdfPages(file), 2);
    int clipped = 0;
    for (const std::string& content : contents) {
        clipped
            += content.find(clip) != std::string::npos && content.find("W") != std::string::npos;
    }
    EXPECT_EQ(clipped, PdfPages(file));
}

} // namespace
