#pragma once

#include "document/MyFont.h"

#include <array>
#include <memory>

// The fonts in effect while a page is read, numbered 1 to Capacity; entry 1 is
// the base font of the reading and is never popped. The stack holds its fonts
// in place, so pushing and popping allocate nothing.
class TFontStack {
public:
    static constexpr int Capacity = 25;

    // Makes `base` entry 1.
    explicit TFontStack(std::unique_ptr<TMyFont> base);

    int FontTop() const { return FTop; }
    TMyFont& Top() { return FFonts[FTop - 1]; }
    // Entry n, 1 to FontTop.
    TMyFont& At(int n) { return FFonts[n - 1]; }
    bool Full() const { return FTop == Capacity; }

    // A copy of the top font on top; false, and nothing changes, when full.
    bool PushFont();
    // Puts a copy of `font` on top; false, and nothing changes, when full.
    bool PushFont(std::unique_ptr<TMyFont> font);
    // Drops the top font; the base font stays.
    void PopFont();

private:
    std::array<TMyFont, Capacity> FFonts;
    int FTop = 1;
};
