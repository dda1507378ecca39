#include "document/WideScript.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Whether any of the count units at text is one of those scripts; count is
// a multiple of eight when vector code does it.
bool AnyWideScript(const char16_t* text, std::size_t count)
{
    std::size_t i = 0;
    unsigned found = 0;
#if defined(__SSE2__)
    // A unit from U+2E80 on is what is left above 0 after taking U+2E7F away
    // (saturating); U+FFFF is left out.
    const __m128i below = _mm_set1_epi16(0x2E7F);
    const __m128i placeholder = _mm_set1_epi16(-1);
    __m128i any = _mm_setzero_si128();
    for (; i + 8 <= count; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        any = _mm_or_si128(any,
            _mm_andnot_si128(_mm_cmpeq_epi16(units, placeholder), _mm_subs_epu16(units, below)));
    }
    found = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi16(any, _mm_setzero_si128())) != 0xFFFF);
#endif
    for (; i < count; ++i) {
        found |= static_cast<unsigned>(IsWideScript(text[i]));
    }
    return found != 0;
}

} // namespace

bool HasWideScript(std::u16string_view text)
{
    return AnyWideScript(text.data(), text.size());
}

// Blocks that hold none are passed over at once: most text has none.
std::size_t FindWideScript(std::u16string_view text, std::size_t from)
{
    constexpr std::size_t block = 64;
    std::size_t i = from;
    while (i + block <= text.size() && !AnyWideScript(text.data() + i, block)) {
        i += block;
    }
    while (i < text.size() && !IsWideScript(text[i])) {
        ++i;
    }
    return i;
}
