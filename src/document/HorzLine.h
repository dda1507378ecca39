#pragma once

#include "document/SectionBase.h"

#include <cstdint>

// A horizontal rule across the width it was laid out for, flat or sunken.
class THorzLine : public TSectionBase {
public:
    std::unique_ptr<TSectionBase> Duplicate(TSectionList* document) const override;
    int16_t Layout(TCanvas& canvas, int16_t y, int16_t width, int16_t& scrollWidth) override;
    int16_t Paint(
        TCanvas& canvas, const TRect& clipRect, int16_t clipWidth, int x, int16_t y) override;
    void RefreshHeight() override;

    int16_t RuleWidth = 0; // the width given to the last Layout
};
