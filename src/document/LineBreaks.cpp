#include "document/LineBreaks.h"

#include "surface/Exceptions.h"

#include <memory>
#include <unicode/ubrk.h>

namespace {

struct TBreakIteratorCloser {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};
using TBreakIterator = std::unique_ptr<UBreakIterator, TBreakIteratorCloser>;

// Opening an iterator loads its rules, which costs far more than a text:
// one per thread serves every text.
UBreakIterator* LineIterator()
{
    thread_local const TBreakIterator iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        TBreakIterator opened(ubrk_open(UBRK_LINE, "", nullptr, 0, &status));
        if (U_FAILURE(status)) {
            throw Exception(std::string("No line-breaking rules: ") + u_errorName(status));
        }
        return opened;
    }();
    return iterator.get();
}

} // namespace

std::vector<TLineBreak> FindLineBreaks(std::u16string_view text)
{
    std::vector<TLineBreak> breaks;
    FindLineBreaks(text, breaks);
    return breaks;
}

void FindLineBreaks(std::u16string_view text, std::vector<TLineBreak>& breaks)
{
    breaks.assign(text.size(), TLineBreak::None);
    if (text.empty()) {
        return;
    }
    UBreakIterator* iterator = LineIterator();
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(iterator, text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) {
        throw Exception(std::string("Line breaks not found: ") + u_errorName(status));
    }
    ubrk_first(iterator);
    for (int32_t pos = ubrk_next(iterator); pos != UBRK_DONE; pos = ubrk_next(iterator)) {
        const bool hard = ubrk_getRuleStatus(iterator) >= UBRK_LINE_HARD;
        breaks[static_cast<std::size_t>(pos) - 1]
            = hard ? TLineBreak::Mandatory : TLineBreak::Allowed;
    }
    breaks.back() = TLineBreak::Mandatory;
}
