#include "pathological/PathologicalPages.h"

#include <gtest/gtest.h>

namespace {

class PathologicalPages : public testing::TestWithParam<TPathologicalKind> { };

// Each page is read, laid out and painted; what it leaves is bounded by its
// own size, so no page makes memory grow faster than its bytes.
TEST_P(PathologicalPages, StayWithinTheirSize)
{
    const TPathologicalKind& kind = GetParam();
    const std::string html = kind.Make(kind.Count);
    TPathologicalPage page;
    page.Show(html);

    EXPECT_EQ(page.Error, kind.Error);
    const TDocumentSize size = page.Size();
    EXPECT_LE(size.Total(), html.size());
    EXPECT_LE(page.Anchors.size(), html.size());
    EXPECT_LE(page.Canvas.Ops.size(), html.size());
    EXPECT_GE(page.Height, 0);
    // The last screenful draws what ends the page, if anything does; the
    // print holds every page of its height, drawn once.
    EXPECT_LE(page.EndOps, page.Canvas.Ops.size() - page.EndOps);
    EXPECT_EQ(page.PrintedPages > 0, page.Height > 0);
    EXPECT_LE(page.PrintedOps, html.size());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PathologicalPages, testing::ValuesIn(PathologicalKinds()),
    [](const testing::TestParamInfo<TPathologicalKind>& info) { return info.param.Name; });

} // namespace
