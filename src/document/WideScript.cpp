#include "document/WideScript.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)
// Units of the eight at p that are of those scripts are not zero: a unit from
// U+2E80 on is what is left above 0 after taking U+2E7F away (saturating);
// U+FFFF is left out.
__m128i WideUnits(const __m128i* p)
{
    const __m128i units = _mm_loadu_si128(p);
    return _mm_andnot_si128(
        _mm_cmpeq_epi16(units, _mm_set1_epi16(-1)), _mm_subs_epu16(units, _mm_set1_epi16(0x2E7F)));
}
#endif

// Whether any of the count units at text is one of those scripts; count is
// a multiple of eight when vector code does it.
bool AnyWideScript(const char16_t* text, std::size_t count)
{
    std::size_t i = 0;
    unsigned found = 0;
#if defined(__SSE2__)
    __m128i any = _mm_setzero_si128();
    // A block of 32 units whose bits together stay below U+2000 holds none,
    // as no unit of it is above their union: most text is such, and the union
    // is cheaper than the exact test, left to the other blocks.
    const __m128i highBits = _mm_set1_epi16(static_cast<short>(0xE000));
    for (; i + 32 <= count; i += 32) {
        const auto* const block = reinterpret_cast<const __m128i*>(text + i);
        const __m128i bits
            = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(block), _mm_loadu_si128(block + 1)),
                _mm_or_si128(_mm_loadu_si128(block + 2), _mm_loadu_si128(block + 3)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(bits, highBits), _mm_setzero_si128()))
            != 0xFFFF) {
            any = _mm_or_si128(
                _mm_or_si128(any, _mm_or_si128(WideUnits(block), WideUnits(block + 1))),
                _mm_or_si128(WideUnits(block + 2), WideUnits(block + 3)));
        }
    }
    for (; i + 8 <= count; i += 8) {
        any = _mm_or_si128(any, WideUnits(reinterpret_cast<const __m128i*>(text + i)));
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
