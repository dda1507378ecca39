// Deciding and decoding pages: the generated 1 MB page as Windows-1252 and as
// UTF-8 with one character in ten outside ASCII, 10 MB of bad UTF-8, Japanese
// text through iconv, good and bad, and named references looked up.

#include "GeneratedPage.h"
#include "reader/CharacterReferences.h"
#include "reader/NamedReferenceTable.h"
#include "reader/PageEncoding.h"
#include "reader/TextDecoder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The generated page with every tenth letter made "é" (UTF-8) or 233.
std::string AccentedPage(bool utf8)
{
    std::string page;
    int letters = 0;
    for (const char c : GeneratedPage()) {
        if (c >= 'a' && c <= 'z' && ++letters % 10 == 0) {
            page += utf8 ? "\xC3\xA9" : "\xE9";
        } else {
            page += c;
        }
    }
    return page;
}

void Decode(benchmark::State& state, const std::string& page, std::string_view encoding)
{
    for (auto _ : state) {
        const TDecodedPage decoded = DecodePageText(page);
        if (EncodingName(decoded.Encoding.Encoding) != encoding) {
            state.SkipWithError("decided otherwise");
            break;
        }
        benchmark::DoNotOptimize(decoded.Text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void DecodeWindows1252(benchmark::State& state)
{
    static const std::string page = AccentedPage(false);
    Decode(state, page, "windows-1252");
}
BENCHMARK(DecodeWindows1252)->Unit(benchmark::kMillisecond);

void DecodeUtf8(benchmark::State& state)
{
    static const std::string page = AccentedPage(true);
    Decode(state, page, "utf-8");
}
BENCHMARK(DecodeUtf8)->Unit(benchmark::kMillisecond);

void DecodeBadUtf8(benchmark::State& state)
{
    std::string page = "<meta charset=utf-8>";
    while (page.size() < 10 * 1024 * 1024) {
        page += "\xE2\x82\xC0\xF0\x9F\x80";
    }
    Decode(state, page, "utf-8");
}
BENCHMARK(DecodeBadUtf8)->Unit(benchmark::kMillisecond);

void DecodeShiftJis(benchmark::State& state)
{
    std::string page = "<meta charset=shift_jis>";
    while (page.size() < 1024 * 1024) {
        page += "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67 text, ";
    }
    Decode(state, page, "shift_jis");
}
BENCHMARK(DecodeShiftJis)->Unit(benchmark::kMillisecond);

// Every byte a bad sequence: iconv stops at each one.
void DecodeBadShiftJis(benchmark::State& state)
{
    std::string page = "<meta charset=shift_jis>";
    page.resize(10 * 1024 * 1024, '\xFF');
    Decode(state, page, "shift_jis");
}
BENCHMARK(DecodeBadShiftJis)->Unit(benchmark::kMillisecond);

void FindNamedReferences(benchmark::State& state)
{
    for (auto _ : state) {
        for (std::size_t i = 0; i < NamedReferenceCount; ++i) {
            benchmark::DoNotOptimize(FindNamedReference(NamedReferenceTable[i].Name));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * NamedReferenceCount));
}
BENCHMARK(FindNamedReferences);

} // namespace

BENCHMARK_MAIN();
