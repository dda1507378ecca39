// Table layout: a long table must cost time in proportion to its rows, and
// nested tables must not cost twice as much for every level. The same holds
// for reading a page of such tables and laying it out: a 2000-row table of
// five columns within 20 ms in a release build, 50 nested tables within 100 ms.
#include "document/MyFont.h"
#include "document/Section.h"
#include "document/SectionList.h"
#include "document/Table.h"
#include "reader/HtmlReader.h"
#include "surface/Screen.h"
#include "surface/UnicodeText.h"
#include "viewer/ViewerDefaults.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Fonts measured as on the test metrics: 12 points are 16 pixels high and
// every character half as wide.
TTextMetrics Metrics(const TFont& font)
{
    TTextMetrics metrics;
    // Whole-number arithmetic, so multiply before dividing: size 12 gives a height of 16 and a
    // descent of 4, size 10 gives 13 and 3.
    metrics.Height = font.Size() * 4 / 3;
    metrics.Descent = metrics.Height / 4;
    return metrics;
}

int Extent(const TFont& font, std::u16string_view text)
{
    // The brackets round the width of one character, not of the whole text, so the extent grows
    // evenly with the length. At size 12 a character is 8 wide and "innermost" takes 72; at size
    // 10 it is 6 wide and takes 54.
    return static_cast<int>(text.size()) * (font.Size() * 2 / 3);
}

// Answers from the same two functions as TBenchCanvas, so a text measures alike whether it is
// asked of the screen or of the canvas.
class TBenchScreen : public TScreen {
public:
    TTextMetrics GetTextMetrics(const TFont& font) override { return Metrics(font); }
    int TextExtent(const TFont& font, std::u16string_view text) override
    {
        return Extent(font, text);
    }
    int ColorBits() override { return 24; }
    TPalette SystemPalette() override { return {}; }
};

// Measures like the screen and draws nothing.
class TBenchCanvas : public TCanvas {
public:
    TTextMetrics GetTextMetrics() override { return Metrics(Font); }
    int TextExtent(std::u16string_view text) override { return Extent(Font, text); }
    void TextOut(int, int, std::u16string_view) override { }
    void TextOutClipped(int, int, const TRect&, std::u16string_view) override { }
    void LineTo(int, int) override { }
    void Rectangle(int, int, int, int) override { }
    void Ellipse(int, int, int, int) override { }
    void FillRect(const TRect&) override { }
    void Draw(int, int, const TBitmap&) override { }
    void StretchDraw(const TRect&, const TBitmap&) override { }
    void SetBrushOrg(int, int) override { }
    TPaletteRef SelectPalette(TPaletteRef palette, bool) override { return palette; }
    void RealizePalette() override { }
    int ColorBits() const override { return 24; }
    int PixelsPerInchX() const override { return 96; }
    int PixelsPerInchY() const override { return 96; }
    void SetMapping(const TMapping&) override { }
};

// A document with the canvas and screen it is laid out on. The constructor installs its own screen
// and the destructor puts back the one SetScreen returned, so pages must end in the reverse order
// of their making. A copy would put the old screen back a second time, hence no copying.
class TBenchPage {
public:
    TBenchPage()
        : FPrevious(SetScreen(&FScreen))
    {
        Document.SetFonts(TViewerDefaults::FontName, TViewerDefaults::FontSize, clBlack,
            TViewerDefaults::HotSpotColor, TViewerDefaults::Background);
    }
    ~TBenchPage() { SetScreen(FPrevious); }
    TBenchPage(const TBenchPage&) = delete;
    TBenchPage& operator=(const TBenchPage&) = delete;

    std::unique_ptr<TSection> Text(const std::string& text)
    {
        TMyFont font;
        font.SetBaseSize(Document, 12);
        auto section = std::make_unique<TSection>(0, font, "", THorzAlign::Left);
        section->AppendText(Latin1ToUtf16(text));
        return section;
    }

    // The table comes without rows: add a TCellList to its RowList before calling AddCell. It
    // keeps the address of Document, so it must not be used after this page is gone.
    std::unique_ptr<ThtmlTable> Table()
    {
        TAttributeList attributes;
        attributes.Add(std::make_unique<TAttribute>(hsBorder, 1, ""));
        return std::make_unique<ThtmlTable>(&Document, attributes, THorzAlign::Left);
    }

    // Puts the content into a new cell at the end of the last row, so the table needs at least one
    // row by then. The cell takes over the content and the row takes over the cell.
    static void AddCell(ThtmlTable& table, std::unique_ptr<TSectionBase> content)
    {
        auto cell = std::make_unique<TCellObj>(
            table.CaptionCell.Blocks.Document, TVertAlign::Middle, nullptr);
        cell->Blocks.Add(std::move(content));
        table.RowList.Last()->Add(std::move(cell));
    }

    int32_t LayOut()
    {
        int16_t scrollWidth = 0;
        return Document.Layout(Canvas, 0, 600, scrollWidth);
    }

    TSectionList Document { nullptr };
    TBenchCanvas Canvas;

private:
    // Must stay declared before FPrevious: members are built in order of declaration, and the
    // initializer of FPrevious already hands out this screen's address.
    TBenchScreen FScreen;
    TScreen* FPrevious;
};

// The table is built once, before the loop, so only the layout is timed, over and over on the same
// document. 500 rows make 2500 cells.
void BM_LayOutLongTable(benchmark::State& state)
{
    TBenchPage page;
    auto table = page.Table();
    for (int r = 0; r < state.range(0); ++r) {
        table->RowList.Add(std::make_unique<TCellList>());
        for (int c = 0; c < 5; ++c) {
            TBenchPage::AddCell(*table,
                page.Text("Row " + std::to_string(r) + " column " + std::to_string(c) + " text"));
        }
    }
    page.Document.Add(std::move(table));
    for (auto _ : state) {
        benchmark::DoNotOptimize(page.LayOut());
    }
    // The row count is the N of the linear fit that Complexity(oN) reports.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayOutLongTable)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Builds from the inside out: each round wraps the content so far in the second cell of a new
// one-row table, so the highest level ends up outermost. A cost that doubled with every level
// would grow 32768 times (2 to the 15th) from 10 levels to 25.
void BM_LayOutNestedTables(benchmark::State& state)
{
    TBenchPage page;
    std::unique_ptr<TSectionBase> content = page.Text("innermost");
    for (int level = 0; level < state.range(0); ++level) {
        auto table = page.Table();
        table->RowList.Add(std::make_unique<TCellList>());
        TBenchPage::AddCell(*table, page.Text("level " + std::to_string(level)));
        TBenchPage::AddCell(*table, std::move(content));
        content = std::move(table);
    }
    page.Document.Add(std::move(content));
    for (auto _ : state) {
        benchmark::DoNotOptimize(page.LayOut());
    }
}
BENCHMARK(BM_LayOutNestedTables)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

// Reads the page into the emptied document and lays it out, each iteration.
void ReadAndLayOut(benchmark::State& state, const std::string& html)
{
    TBenchPage page;
    TAnchorList anchors;
    TPageInfo info;
    for (auto _ : state) {
        // Emptying the document and the anchors belongs to the preparation, so the clock stands
        // still for it. Without it each reading would start with what the one before had left.
        state.PauseTiming();
        page.Document.Clear();
        anchors.clear();
        state.ResumeTiming();
        ReadHtmlFromBuffer(page.Document, anchors, html, info);
        benchmark::DoNotOptimize(page.LayOut());
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(html.size()));
}

// The cell texts of BM_LayOutLongTable, but as markup, so that the reader's work is timed along
// with the layout. The string is put together before the timing starts.
void BM_ReadLongTable(benchmark::State& state)
{
    std::string html = "<TABLE BORDER CELLPADDING=2>\n";
    for (int r = 0; r < state.range(0); ++r) {
        html += "<TR>";
        for (int c = 0; c < 5; ++c) {
            html += "<TD>Row " + std::to_string(r) + " column " + std::to_string(c) + " text</TD>";
        }
        html += "</TR>\n";
    }
    html += "</TABLE>\n";
    ReadAndLayOut(state, html);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadLongTable)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Written from the outside in, so level 0 is the outermost table here. The second cell of each
// level is left open to hold the next table, and as many end tags follow the innermost text as
// tables were opened.
void BM_ReadNestedTables(benchmark::State& state)
{
    std::string html;
    for (int level = 0; level < state.range(0); ++level) {
        html += "<TABLE BORDER><TR><TD>level " + std::to_string(level) + "<TD>";
    }
    html += "innermost";
    for (int level = 0; level < state.range(0); ++level) {
        html += "</TABLE>";
    }
    ReadAndLayOut(state, html);
}
BENCHMARK(BM_ReadNestedTables)->Arg(10)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace

// The library's own main will do: the screen and canvas above measure by arithmetic and need no Qt
// application.
BENCHMARK_MAIN();
