// Layout of paragraph text with real fonts: 4000 sections of mixed runs (about
// 1 MB) at width 780, and 4 and 16 times as much, to show the cost is linear.

#include "document/CurrentStyle.h"
#include "document/Section.h"
#include "document/SectionList.h"
#include "surface/Color.h"
#include "surface/UnicodeText.h"
#include "surface/qt/QtCanvas.h"
#include "surface/qt/QtScreen.h"
#include "viewer/ViewerDefaults.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// Builds a document of generated paragraphs outside the timed loop, then times
// TSectionList::Layout on it, with a canvas over a QImage. One benchmark spreads the text over
// many sections with changing fonts, the other puts it into one long run. Both need the
// application object and the screen that main sets up, and both reset the global CurrentStyle and
// call SetFonts before they make fonts for the document.
constexpr int SectionsPerMegabyte = 4000;
// Whole-number division: 1048576 / 4000 gives 262, so 4000 sections hold 1048000 characters.
constexpr std::size_t SectionBytes = 1024 * 1024 / SectionsPerMegabyte;

TMyFont BenchFont(const TSectionList& document, TFontStyles style)
{
    TMyFont font;
    font.SetName("Times New Roman");
    font.SetBaseSize(document, 12);
    font.SetStyle(style);
    return font;
}

// A paragraph of SectionBytes characters whose font changes every few words:
// plain, bold, italic and link runs of different lengths.
std::unique_ptr<TSection> MixedParagraph(const TSectionList& document, uint32_t seed)
{
    static constexpr std::array<const char*, 16> Words
        = { "lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing", "elit", "sed",
              "do", "eiusmod", "tempor", "incididunt", "ut", "labore", "magna" };
    static constexpr std::array<TFontStyles, 4> Styles = { 0, fsBold, fsItalic, fsUnderline };
    auto section = std::make_unique<TSection>(0, BenchFont(document, 0), "", THorzAlign::Left);
    // The words and runs depend on seed alone, so each run of the benchmark lays out the same
    // text.
    uint32_t state = seed * 2654435761u + 1;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, and the callers take small
        // remainders, so the lowest 8 bits are dropped.
        return state >> 8;
    };
    int wordsLeftInRun = 6;
    std::size_t style = 0;
    while (static_cast<std::size_t>(section->TextLen) < SectionBytes) {
        // The count drops before the word is added, so the first run has 5 words and a later one
        // as many as were drawn, 2 to 11. The style drawn may equal the last one.
        if (--wordsLeftInRun == 0) {
            style = next() % Styles.size();
            const TMyFont font = BenchFont(document, Styles[style]);
            if (Styles[style] == fsUnderline) {
                section->SetLink(hsHref, "page.htm", font);
            } else {
                section->SetLink(hsAEnd, "", font);
            }
            wordsLeftInRun = 2 + static_cast<int>(next() % 10);
        }
        std::u16string word = Latin1ToUtf16(Words[next() % Words.size()]);
        word += u' ';
        // The last word is cut to end the paragraph at 262 characters: with 258 there, "lorem "
        // adds only "lore". The loop condition keeps the difference above zero.
        section->AppendText(
            word.substr(0, SectionBytes - static_cast<std::size_t>(section->TextLen)));
    }
    return section;
}

void LayoutParagraphs(benchmark::State& state)
{
    const auto megabytes = static_cast<int>(state.range(0));
    CurrentStyle = 0;
    TSectionList document(nullptr);
    document.SetFonts(TViewerDefaults::FontName, TViewerDefaults::FontSize, clBlack,
        TViewerDefaults::HotSpotColor, TViewerDefaults::Background);
    int64_t bytes = 0;
    for (int i = 0; i < SectionsPerMegabyte * megabytes; ++i) {
        auto section = MixedParagraph(document, static_cast<uint32_t>(i));
        bytes += section->TextLen;
        document.Add(std::move(section));
    }

    // Declared in this order so that the painter is destroyed before the image it is open on.
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    TQtCanvas canvas(painter);
    int32_t height = 0;
    for (auto _ : state) {
        int16_t scrollWidth = 0;
        height = document.Layout(canvas, 0, 780, scrollWidth);
        benchmark::DoNotOptimize(height);
    }
    // Lines of about 20 pixels show that the text really was broken into lines.
    state.counters["height"] = static_cast<double>(height);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetComplexityN(bytes);
}

BENCHMARK(LayoutParagraphs)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The longest section, 20255 characters in a single run: its cost must stay
// in proportion to its lines, however long the run is.
void LayoutLongParagraph(benchmark::State& state)
{
    CurrentStyle = 0;
    TSectionList document(nullptr);
    document.SetFonts(TViewerDefaults::FontName, TViewerDefaults::FontSize, clBlack,
        TViewerDefaults::HotSpotColor, TViewerDefaults::Background);
    auto section = std::make_unique<TSection>(0, BenchFont(document, 0), "", THorzAlign::Left);
    // Each append adds 29 characters, so the loop ends after 690 of them, at 20010. The 255
    // letters that follow are one word with no space in it.
    while (section->TextLen <= 20000) {
        section->AppendText(u"a single run of plain words, ");
    }
    section->AppendText(std::u16string(255, 'z'));
    const int64_t bytes = section->TextLen;
    document.Add(std::move(section));

    QImage image(800, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    TQtCanvas canvas(painter);
    for (auto _ : state) {
        int16_t scrollWidth = 0;
        benchmark::DoNotOptimize(document.Layout(canvas, 0, 780, scrollWidth));
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

BENCHMARK(LayoutLongParagraph)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is made, so the variable must be
    // set before that. A value given by the user stays.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    TQtScreen screen;
    SetScreen(&screen);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // screen is a local of main, so it is withdrawn before it goes away.
    SetScreen(nullptr);
    return 0;
}
