#include "support/FitCases.h"
#include "support/TestMetrics.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Answers with the search that every canvas inherits, as a backend without a
// walk of its own does.
class TSearchingCanvas : public TRecordingCanvas {
public:
    int CharsInWidth(std::u16string_view text, int width, int& extent) override
    {
        return TCanvas::CharsInWidth(text, width, extent);
    }
};

TFont MakeFont(int points, TFontStyles style)
{
    TFont font;
    font.SetSize(points);
    font.SetStyle(style);
    return font;
}

TEST(CharsInWidthTest, TestMetricsAndTheInheritedSearchAnswerAsTheExtentsSay)
{
    // Plain, wider bold, italic with its overhang, a size whose characters
    // have no width, and both styles at once.
    const TFont fonts[] = { MakeFont(12, 0), MakeFont(12, fsBold), MakeFont(12, fsItalic),
        MakeFont(1, 0), MakeFont(36, fsBold | fsItalic) };
    std::unique_ptr<TCanvas> canvases[]
        = { std::make_unique<TRecordingCanvas>(), std::make_unique<TSearchingCanvas>() };
    for (const auto& canvas : canvases) {
        const char* kind = dynamic_cast<TSearchingCanvas*>(canvas.get()) ? "search" : "fake";
        for (const TFont& font : fonts) {
            canvas->Font = font;
            for (const TFitCase& c : FitCases(*canvas)) {
                int extent = -1;
                EXPECT_EQ(canvas->CharsInWidth(c.Text, c.Width, extent), c.Count)
                    << kind << ", " << font.Size() << " points, style " << int(font.Style()) << ": "
                    << c.What << " of " << c.Text.size();
                EXPECT_EQ(extent, c.Extent) << kind << ", " << font.Size() << " points, style "
                                            << int(font.Style()) << ": " << c.What;
            }
        }
    }
}

} // namespace
