// The hostile pages of the pathological suite, read, laid out and painted with
// the test metrics at a quarter of the suite's size and at its size. Equal
// bytes per second at both sizes (and the fitted O(N) line) show a cost
// linear in the page.

#include "pathological/PathologicalPages.h"

#include <benchmark/benchmark.h>

namespace {

void ShowPathological(benchmark::State& state, const TPathologicalKind& kind)
{
    const std::string html = kind.Make(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        TPathologicalPage page;
        page.Show(html);
        benchmark::DoNotOptimize(page.Height);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
    state.SetComplexityN(state.range(0));
}

} // namespace

int main(int argc, char** argv)
{
    for (const TPathologicalKind& kind : PathologicalKinds()) {
        const auto full = static_cast<int64_t>(kind.Count);
        benchmark::RegisterBenchmark(kind.Name, ShowPathological, kind)
            ->Arg(full / 4)
            ->Arg(full)
            ->Complexity(benchmark::oN)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
