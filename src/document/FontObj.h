#pragma once

#include "document/MyFont.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A font run: from RunStart on, text uses Font, measured on the screen, and
// belongs to Link when there is one.
class TFontObj {
public:
    // Owns the font and re-measures whenever it changes.
    TFontObj(std::unique_ptr<TMyFont> font, int16_t runStart);
    TFontObj(const TFontObj&) = delete;
    TFontObj& operator=(const TFontObj&) = delete;
    virtual ~TFontObj() = default;

    // A copy measured once: its font is not followed afterwards.
    virtual std::unique_ptr<TFontObj> Duplicate() const;

    void Remeasure();
    void RefreshFont(const TSectionList& document);

    int16_t RunStart;
    std::unique_ptr<TMyFont> Font;
    int16_t LineSpacing = 0;
    int16_t Height = 0;
    int16_t Overhang = 0;
    int16_t Descent = 0;
    std::optional<std::string> Link;
};
