#include "reader/Utf8Blocks.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

namespace {

// Faults of two bytes in a row, each named by three tables: the high and the
// low half of the first byte, the high half of the second. A pair holds a
// fault that all three name (the lookup check of Keiser and Lemire).
constexpr uint8_t TooShort = 1 << 0; // a lead, then no continuation byte
constexpr uint8_t TooLong = 1 << 1; // ASCII, then a continuation byte
constexpr uint8_t Overlong3 = 1 << 2; // E0 80..9F
constexpr uint8_t TooLarge = 1 << 3; // F4 90..BF, F5..FF 90..BF
constexpr uint8_t Surrogate = 1 << 4; // ED A0..BF
constexpr uint8_t Overlong2 = 1 << 5; // C0 or C1, then a continuation byte
constexpr uint8_t TooLarge1000 = 1 << 6; // F5..FF 80..8F
constexpr uint8_t Overlong4 = 1 << 6; // F0 80..8F
// A continuation byte after one: right only as the third or fourth byte of
// a sequence, which the check of the bytes two and three back tells.
constexpr uint8_t TwoConts = 1 << 7;
constexpr uint8_t Carry = TooShort | TooLong | TwoConts;

__attribute__((target("avx2"))) __m256i Table(const uint8_t (&entries)[16])
{
    const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i*>(entries));
    return _mm256_broadcastsi128_si256(half);
}

constexpr uint8_t FirstHigh[16] = { TooLong, TooLong, TooLong, TooLong, TooLong, TooLong, TooLong,
    TooLong, TwoConts, TwoConts, TwoConts, TwoConts, TooShort | Overlong2, TooShort,
    TooShort | Overlong3 | Surrogate, TooShort | TooLarge | TooLarge1000 | Overlong4 };
constexpr uint8_t FirstLow[16] = { Carry | Overlong3 | Overlong2 | Overlong4, Carry | Overlong2,
    Carry, Carry, Carry | TooLarge, Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000,
    Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000 | Surrogate,
    Carry | TooLarge | TooLarge1000, Carry | TooLarge | TooLarge1000 };
constexpr uint8_t SecondHigh[16] = { TooShort, TooShort, TooShort, TooShort, TooShort, TooShort,
    TooShort, TooShort, TooLong | Overlong2 | TwoConts | Overlong3 | TooLarge1000 | Overlong4,
    TooLong | Overlong2 | TwoConts | Overlong3 | TooLarge,
    TooLong | Overlong2 | TwoConts | Surrogate | TooLarge,
    TooLong | Overlong2 | TwoConts | Surrogate | TooLarge, TooShort, TooShort, TooShort, TooShort };

__attribute__((target("avx2"))) const uint8_t* CheckBlocks(
    const uint8_t* data, const uint8_t* end, bool& valid, bool& high)
{
    const __m256i firstHigh = Table(FirstHigh);
    const __m256i firstLow = Table(FirstLow);
    const __m256i secondHigh = Table(SecondHigh);
    const __m256i lowNibbles = _mm256_set1_epi8(0x0F);
    const uint8_t* const start = data;
    // What came before data is taken as ASCII: data starts a sequence.
    __m256i previous = _mm256_setzero_si256();
    bool previousAscii = true;
    int highBits = 0;
    while (end - data >= 32) {
        if (previousAscii) {
            // Runs of ASCII 64 bytes at a time.
            while (end - data >= 64
                && _mm256_movemask_epi8(
                       _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data)),
                           _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 32))))
                    == 0) {
                data += 64;
            }
            if (end - data < 32) {
                break;
            }
        }
        const __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
        const int inputHigh = _mm256_movemask_epi8(input);
        highBits |= inputHigh;
        // ASCII after ASCII holds no fault; after other bytes the pairs at
        // the start are checked.
        if (inputHigh != 0 || !previousAscii) {
            // The bytes one, two and three places before each byte.
            const __m256i before = _mm256_permute2x128_si256(previous, input, 0x21);
            const __m256i back1 = _mm256_alignr_epi8(input, before, 15);
            const __m256i back2 = _mm256_alignr_epi8(input, before, 14);
            const __m256i back3 = _mm256_alignr_epi8(input, before, 13);
            const __m256i pairFaults = _mm256_and_si256(
                _mm256_and_si256(_mm256_shuffle_epi8(firstHigh,
                                     _mm256_and_si256(_mm256_srli_epi16(back1, 4), lowNibbles)),
                    _mm256_shuffle_epi8(firstLow, _mm256_and_si256(back1, lowNibbles))),
                _mm256_shuffle_epi8(
                    secondHigh, _mm256_and_si256(_mm256_srli_epi16(input, 4), lowNibbles)));
            // Bytes two back from E0 on, or three back from F0 on, must be
            // continuation bytes: there TwoConts is right, elsewhere a fault.
            const __m256i third = _mm256_subs_epu8(back2, _mm256_set1_epi8(0xE0 - 0x80));
            const __m256i fourth = _mm256_subs_epu8(back3, _mm256_set1_epi8(0xF0 - 0x80));
            const __m256i mustContinue = _mm256_and_si256(
                _mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
            const __m256i faults = _mm256_xor_si256(mustContinue, pairFaults);
            // The first fault decides: the page is no UTF-8.
            if (!_mm256_testz_si256(faults, faults)) {
                valid = false;
                return data;
            }
        }
        previous = input;
        previousAscii = inputHigh == 0;
        data += 32;
    }
    high = high || highBits != 0;
    // A sequence the last block cut, or a lead whose next byte it did not
    // see, is checked again from its lead.
    for (int back = 1; back <= 3 && data - back >= start; ++back) {
        const uint8_t byte = data[-back];
        if (byte < 0x80) {
            break;
        }
        if (byte >= 0xC0) {
            return data - back;
        }
    }
    return data;
}

__attribute__((target("avx512bw,avx512vbmi2,popcnt"))) const uint8_t* DecodeBlocks(
    const uint8_t* data, const uint8_t* end, char16_t*& out)
{
    char16_t* o = out;
    // The byte after the block is read too: a lead's bits join its.
    while (end - data > 32) {
        const __m512i first
            = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data)));
        const __m512i second
            = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 1)));
        const __mmask32 high = _mm512_cmpge_epu16_mask(first, _mm512_set1_epi16(0x80));
        const __mmask32 continuations
            = high & _mm512_cmplt_epu16_mask(first, _mm512_set1_epi16(0xC0));
        const __mmask32 leadBytes = _mm512_cmpge_epu16_mask(first, _mm512_set1_epi16(0xC2))
            & _mm512_cmplt_epu16_mask(first, _mm512_set1_epi16(0xE0));
        // A lead as the last byte waits for the next step.
        const __mmask32 waiting = leadBytes & 0x80000000u;
        const __mmask32 leads = leadBytes & 0x7FFFFFFFu;
        if (continuations != static_cast<__mmask32>(leads << 1)
            || high != (leads | continuations | waiting)) {
            break;
        }
        const __m512i joined = _mm512_or_si512(
            _mm512_slli_epi16(_mm512_and_si512(first, _mm512_set1_epi16(0x1F)), 6),
            _mm512_and_si512(second, _mm512_set1_epi16(0x3F)));
        const __m512i units = _mm512_mask_mov_epi16(first, leads, joined);
        const __mmask32 kept = ~continuations & ~waiting;
        _mm512_storeu_si512(o, _mm512_maskz_compress_epi16(kept, units));
        o += _mm_popcnt_u32(kept);
        data += waiting != 0 ? 31 : 32;
    }
    out = o;
    return data;
}

bool HasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

bool HasAvx512Decoding()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512bw") != 0 && __builtin_cpu_supports("avx512vbmi2") != 0
            && __builtin_cpu_supports("popcnt") != 0;
    }();
    return has;
}

} // namespace

const uint8_t* CheckUtf8Blocks(const uint8_t* data, const uint8_t* end, bool& valid, bool& high)
{
    return HasAvx2() ? CheckBlocks(data, end, valid, high) : data;
}

const uint8_t* DecodeUtf8Blocks(const uint8_t* data, const uint8_t* end, char16_t*& out)
{
    return HasAvx512Decoding() ? DecodeBlocks(data, end, out) : data;
}

#else

const uint8_t* CheckUtf8Blocks(const uint8_t* data, const uint8_t*, bool&, bool&)
{
    return data;
}

const uint8_t* DecodeUtf8Blocks(const uint8_t* data, const uint8_t*, char16_t*&)
{
    return data;
}

#endif
