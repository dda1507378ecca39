#include "reader/FontStack.h"

#include <utility>

TFontStack::TFontStack(std::unique_ptr<TMyFont> base)
{
    FFonts[0] = std::move(base);
}

bool TFontStack::PushFont()
{
    return PushFont(std::make_unique<TMyFont>(Top()));
}

bool TFontStack::PushFont(std::unique_ptr<TMyFont> font)
{
    if (Full()) {
        return false;
    }
    FFonts[FTop] = std::move(font);
    ++FTop;
    return true;
}

void TFontStack::PopFont()
{
    if (FTop == 1) {
        return;
    }
    --FTop;
    FFonts[FTop].reset();
}
