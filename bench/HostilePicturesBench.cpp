// A page naming 1000 and 10000 distinct pictures of 8192 x 8192 pixels (about
// a kilobyte each), read, laid out and painted with the test metrics and a
// picture budget of 300 MB: one picture is decoded, every other one is refused
// after its header and shows the broken sign. Equal tags per second at both
// sizes show a cost linear in the number of tags.

#include "document/SectionList.h"
#include "images/ImageLibrary.h"
#include "images/Resources.h"
#include "reader/HtmlReader.h"
#include "support/MadePictures.h"
#include "support/TestMetrics.h"
#include "surface/Color.h"
#include "surface/MessageLog.h"
#include "viewer/ViewerDefaults.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int64_t Budget = 300'000'000;

class TFolderPage : public TDocumentOwner {
public:
    std::string LinkTargetFile(const std::string& name) override
    {
        return (Folder / name).string();
    }
    fs::path Folder;
};

// Made once per size and kept for the run; the answer is the page.
fs::path HostileSite(int count)
{
    static std::map<int, fs::path> sites;
    fs::path& page = sites[count];
    if (!page.empty()) {
        return page;
    }
    const fs::path folder = fs::temp_directory_path() / "tess-hostile" / std::to_string(count);
    fs::create_directories(folder);
    const std::string huge = HugeRleBmp(8192, 8192);
    std::string html = "<TITLE>Pictures</TITLE>";
    for (int i = 0; i < count; ++i) {
        // Appended piece by piece: GCC 12 warns wrongly about "literal" + string.
        std::string name = std::to_string(i);
        name.insert(0, 1, 'p');
        name += ".bmp";
        WriteBytes(folder / name, huge);
        html += "<IMG SRC=\"";
        html += name;
        html += "\"> ";
    }
    page = folder / "page.htm";
    WriteBytes(page, html + "<P>The end.");
    return page;
}

void BM_DistinctHugePictures(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const fs::path page = HostileSite(count);
    TTestScreenScope screen;
    TMessageLog messages;
    for (auto _ : state) {
        TFolderPage owner;
        owner.Folder = page.parent_path();
        TSectionList document(&owner);
        document.PictureFiles.Budget.SetLimit(Budget);
        TViewerDefaults::Apply(document);
        document.ShowImages = true;
        TAnchorList anchors;
        TPageInfo info;
        ReadHtmlFromFile(document, anchors, page.string(), info);
        TRecordingCanvas canvas;
        int16_t scrollWidth = 0;
        const int32_t height = document.Layout(canvas, 0, 600, scrollWidth);
        document.Paint(canvas, { 10, 0, 600, height }, 1000, 10, 0);
        if (document.PictureFiles.Budget.Used() != int64_t { 8192 } * 8192 * 4) {
            state.SkipWithError("not one picture decoded");
            return;
        }
        benchmark::DoNotOptimize(height);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}
BENCHMARK(BM_DistinctHugePictures)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    InitLayoutEngine();
    InitImageLibrary();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
