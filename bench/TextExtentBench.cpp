/*
 * Times two ways to get the width of one string: the extent from TQtScreen and the advance from
 * QFontMetrics. Both prepare font and text before the loop, so only the measuring call repeats.
 */
#include "surface/qt/QtScreen.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 100 characters of running text.
const std::u16string Text
    = u"Tessalyn measures text the old way: every character has a whole-pixel "
      "advance, in a 256-entry table.";

TFont TimesNewRoman()
{
    TFont font;
    font.SetName("Times New Roman");
    font.SetSize(12);
    return font;
}

// The engine's measure: a walk over the face's advance table.
void BM_QtScreenTextExtent(benchmark::State& state)
{
    TQtScreen screen;
    const TFont font = TimesNewRoman();
    const std::u16string& text = Text;
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.TextExtent(font, text));
    }
}
BENCHMARK(BM_QtScreenTextExtent);

// What a platform call would cost for the same string.
void BM_QFontMetricsHorizontalAdvance(benchmark::State& state)
{
    // 16 pixels are 12 points at 96 pixels to the inch (12 * 96 / 72), to match the size in
    // TimesNewRoman.
    QFont qfont("Liberation Serif");
    qfont.setPixelSize(16);
    const QFontMetrics metrics(qfont);
    const QString text = QString::fromStdU16String(Text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(metrics.horizontalAdvance(text));
    }
}
BENCHMARK(BM_QFontMetricsHorizontalAdvance);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, whose constructor picks the platform plugin. A
    // value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
