#include "reader/FontStack.h"

TFontStack::TFontStack(std::unique_ptr<TMyFont> base)
{
    FFonts[0] = *base;
}

bool TFontStack::PushFont()
{
    if (Full()) {
        return false;
    }
    FFonts[FTop] = FFonts[FTop - 1];
    ++FTop;
    return true;
}

bool TFontStack::PushFont(std::unique_ptr<TMyFont> font)
{
    if (Full()) {
        return false;
    }
    FFonts[FTop] = *font;
    ++FTop;
    return true;
}

void TFontStack::PopFont()
{
    if (FTop > 1) {
        --FTop;
    }
}
