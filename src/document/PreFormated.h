#pragma once

#include "document/Section.h"

// One line of preformatted text: every blank kept, never wrapped, drawn
// clipped to the clip width.
class TPreFormated : public TSection {
public:
    using TSection::TSection;

    std::unique_ptr<TSectionBase> Duplicate(TSectionList* document) const override;
    TCoord Layout(TCanvas& canvas, TCoord y, int16_t width, int16_t& scrollWidth) override;
    void WidthRange(TCanvas& canvas, int16_t& minWidth, int16_t& maxWidth) override;
    // No blank is removed; characters that would take the line to 32767 are
    // dropped, so every index stays within 16 bits.
    void AppendText(std::u16string_view s) override;
};
