#include "document/PreFormated.h"
#include "surface/UnicodeText.h"

#include "document/SectionList.h"
#include "surface/MulDiv.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int PreformatedTextLimit = 32766;
// Wide enough that no preformatted line wraps.
constexpr int16_t UnwrappedWidth = 32000;
constexpr int16_t PreformatedMinWidth = 500;

} // namespace

std::unique_ptr<TSectionBase> TPreFormated::Duplicate(TSectionList* document) const
{
    TDocumentArena* arena = ArenaOf(document);
    return std::unique_ptr<TSectionBase>(
        arena ? new (*arena) TPreFormated(*this, arena) : new TPreFormated(*this, nullptr));
}

// A line that fits, as nearly all do, was measured whole by the layout.
TCoord TPreFormated::Layout(TCanvas& canvas, TCoord y, int16_t, int16_t& scrollWidth)
{
    int64_t oneLineWidth = -1;
    const TCoord height = LayOutLines(canvas, y, UnwrappedWidth, scrollWidth, oneLineWidth);
    if (oneLineWidth >= 0) {
        const auto textWidth = static_cast<int16_t>(std::min<int64_t>(oneLineWidth, INT16_MAX));
        scrollWidth = Saturated16(textWidth + Indent);
        return height;
    }
    int16_t minWidth = 0;
    WidthRange(canvas, minWidth, scrollWidth);
    return height;
}

void TPreFormated::WidthRange(TCanvas& canvas, int16_t& minWidth, int16_t& maxWidth)
{
    maxWidth = Saturated16(TextWidth(canvas, 0, TextLen, TTrailing::Keep) + Indent);
    minWidth = std::min(maxWidth, PreformatedMinWidth);
}

void TPreFormated::AppendText(std::u16string_view s)
{
    // An empty line needs one character to have a height; a line that has
    // text already has one.
    if (s.empty()) {
        if (TextLen != 0) {
            return;
        }
        s = u" ";
    }
    s = s.substr(0, CutWithinPairs(s, static_cast<std::size_t>(PreformatedTextLimit - TextLen)));
    if (!s.empty()) {
        StoreText(s);
    }
}
