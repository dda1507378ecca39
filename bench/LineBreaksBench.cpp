// Line-break opportunities of one section's worth of text (20000 units):
// Chinese, and Latin words.

#include "document/LineBreaks.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times FindLineBreaks on text made by repeating a short sentence and cutting the result to
// exactly 20000 units, so that both languages give it equally long input. The piece must not be
// empty, or the loop would not end.
std::u16string Repeated(std::u16string_view piece)
{
    std::u16string text;
    while (text.size() < 20000) {
        text += piece;
    }
    text.resize(20000);
    return text;
}

void Breaks(benchmark::State& state, const std::u16string& text)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindLineBreaks(text).data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void ChineseBreaks(benchmark::State& state)
{
    // Static, so the text is built once although the library may call this function several times.
    static const std::u16string text = Repeated(u"我们是中国人，这是一个测试。");
    Breaks(state, text);
}
BENCHMARK(ChineseBreaks)->Unit(benchmark::kMicrosecond);

void LatinBreaks(benchmark::State& state)
{
    static const std::u16string text = Repeated(u"Lorem ipsum dolor sit amet, consectetur. ");
    Breaks(state, text);
}
BENCHMARK(LatinBreaks)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
