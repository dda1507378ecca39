#include "cli/PngRowFilter.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

void FilterPixels(
    const uint32_t* row, const uint32_t* above, int from, int width, unsigned char* out)
{
    for (int x = from; x < width; ++x) {
        const uint32_t pixel = row[x];
        const uint32_t up = above ? above[x] : 0;
        *out++ = static_cast<unsigned char>((pixel >> 16) - (up >> 16));
        *out++ = static_cast<unsigned char>((pixel >> 8) - (up >> 8));
        *out++ = static_cast<unsigned char>(pixel - up);
    }
}

#if defined(__x86_64__)
// Four pixels at a time: the bytes subtracted, then picked out red, green,
// blue. Each store writes 16 bytes for 12, so the last few pixels, whose
// store would pass the row's end, are left to the plain loop. Gives the
// pixels done.
__attribute__((target("ssse3"))) int FilterPixelsSsse3(
    const uint32_t* row, const uint32_t* above, int width, unsigned char* out)
{
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    for (; x + 6 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i up = above ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + x))
                                 : _mm_setzero_si128();
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 3 * x),
            _mm_shuffle_epi8(_mm_sub_epi8(pixels, up), order));
    }
    return x;
}
#endif

} // namespace

void FilterRowUp(const uint32_t* row, const uint32_t* above, int width, unsigned char* out)
{
    *out++ = 2;
    int done = 0;
#if defined(__x86_64__)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3) {
        done = FilterPixelsSsse3(row, above, width, out);
    }
#endif
    FilterPixels(row, above, done, width, out + 3 * done);
}
