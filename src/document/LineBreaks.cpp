#include "document/LineBreaks.h"

#include "surface/Exceptions.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <unicode/ubrk.h>
#include <unicode/udata.h>

namespace {

// The compiled line-breaking rules of ICU's root locale, mapped from its data
// and used from there by the iterator. Opened this way, without the locale
// and resource lookup of ubrk_open, the iterator touches a good deal less of
// ICU's code and data (a few hundred kilobytes of a CJK page's peak).
class TLineIterator {
public:
    TLineIterator()
    {
        UErrorCode status = U_ZERO_ERROR;
        FRules
            = udata_open(U_ICUDATA_NAME U_TREE_SEPARATOR_STRING "brkitr", "brk", "line", &status);
        if (U_FAILURE(status)) {
            throw Exception(std::string("No line-breaking rules: ") + u_errorName(status));
        }
        const auto* rules = static_cast<const uint8_t*>(udata_getMemory(FRules));
        // The rules begin with their magic number and, two words on, their
        // length in bytes.
        uint32_t header[3] = {};
        std::memcpy(header, rules, sizeof header);
        if (header[0] != 0xB1A0) {
            udata_close(FRules);
            throw Exception("Line-breaking rules of an unknown form");
        }
        FIterator
            = ubrk_openBinaryRules(rules, static_cast<int32_t>(header[2]), nullptr, 0, &status);
        if (U_FAILURE(status)) {
            udata_close(FRules);
            throw Exception(std::string("No line-breaking rules: ") + u_errorName(status));
        }
    }
    TLineIterator(const TLineIterator&) = delete;
    TLineIterator& operator=(const TLineIterator&) = delete;
    ~TLineIterator()
    {
        ubrk_close(FIterator);
        udata_close(FRules);
    }

    UBreakIterator* Get() const { return FIterator; }

private:
    UDataMemory* FRules = nullptr;
    UBreakIterator* FIterator = nullptr;
};

// Opening an iterator loads its rules, which costs far more than a text:
// one per thread serves every text.
UBreakIterator* LineIterator()
{
    thread_local const TLineIterator iterator;
    return iterator.Get();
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
