/*
 * Recomputes in code the pixels the picture fixtures should hold, so tests compare decoded files
 * with formulas rather than stored copies. An index made from the coordinates goes through a
 * colour formula; the true-colour patterns skip the index.
 */
#pragma once

#include "images/ImageLibrary.h"

#include <cstdint>
#include <string>

// The patterns scripts/make-image-fixtures.py draws, recomputed.

inline std::string ImageFixture(const std::string& name)
{
    return std::string(TESS_FIXTURES) + "/images/" + name;
}

inline uint32_t Rgb(int r, int g, int b)
{
    return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8)
        | static_cast<uint32_t>(b);
}

inline int IndexAt(int x, int y, int n)
{
    return (x + 2 * y) % n;
}

inline uint32_t IndexedColor(int i, int n)
{
    if (n == 2) {
        return i == 0 ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
    }
    if (n == 16) {
        return Rgb((i * 16) % 256, (255 - i * 16 + 256) % 256, (i * 37) % 256);
    }
    return Rgb(i, 255 - i, (i * 7) % 256);
}

inline uint32_t TrueColor(int x, int y)
{
    // Red fits its byte up to x = 7 and green up to y = 4, enough for 7 x 5 pictures.
    return Rgb(x * 36, y * 60, (x * y * 13) % 256);
}

inline uint32_t CornerColor(int x, int y)
{
    const int c = (x + y) % 8;
    return Rgb(c & 4 ? 255 : 0, c & 2 ? 255 : 0, c & 1 ? 255 : 0);
}

// Puts the library in a known state and restores the default afterwards.
class TImageLibraryScope {
public:
    explicit TImageLibraryScope(bool enabled = true)
    {
        SetImageLibraryEnabled(enabled);
        InitImageLibrary();
    }
    ~TImageLibraryScope()
    {
        // A handler may hold references to a test's locals, so it is dropped before the library
        // closes down.
        SetReadProgressHandler(nullptr);
        SetImageLibraryEnabled(true);
        DoneImageLibrary();
    }
    TImageLibraryScope(const TImageLibraryScope&) = delete;
    TImageLibraryScope& operator=(const TImageLibraryScope&) = delete;
};
