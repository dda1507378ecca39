#include "surface/Canvas.h"
#include "surface/UnicodeText.h"

#include <algorithm>

namespace {

// About a line of text: most texts measured for a line are shorter, and one
// measurement settles them.
constexpr int FirstProbe = 128;

uint64_t NextSerial()
{
    static uint64_t last = 0;
    return ++last;
}

} // namespace

TCanvas::TCanvas()
    : Serial(NextSerial())
{
    Font.OnChange = [this] { FontChanged(); };
}

// Probes grow from a short prefix, then halve the gap, so a long text costs
// about what fits of it rather than its whole length; as extents grow with the
// count, the answer is that of a binary search over the text.
int TCanvas::CharsInWidth(std::u16string_view text, int width, int& extent)
{
    const int most = static_cast<int>(text.size());
    const auto prefixExtent
        = [&](int count) { return TextExtent(text.substr(0, static_cast<std::size_t>(count))); };
    int low = 0;
    int lowExtent = 0;
    int high = most + 1;
    for (int probe = std::min(most, FirstProbe); probe > low; probe = std::min(most, probe * 2)) {
        const int probeExtent = prefixExtent(probe);
        if (probeExtent > width) {
            high = probe;
            break;
        }
        low = probe;
        lowExtent = probeExtent;
    }
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        const int middleExtent = prefixExtent(middle);
        if (middleExtent <= width) {
            low = middle;
            lowExtent = middleExtent;
        } else {
            high = middle;
        }
    }
    // A pair is one character: the count never ends inside one.
    if (low > 0 && low < most && IsHighSurrogate(text[static_cast<std::size_t>(low - 1)])
        && IsLowSurrogate(text[static_cast<std::size_t>(low)])) {
        --low;
        lowExtent = prefixExtent(low);
    }
    extent = low > 0 ? lowExtent : prefixExtent(0);
    return low;
}
