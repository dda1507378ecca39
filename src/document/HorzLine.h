#pragma once

#include "document/SectionBase.h"

#include <cstdint>

// A horizontal rule across the width it was laid out for, flat or sunken.
class THorzLine : public TSectionBase {
public:
    std::unique_ptr<TSectionBase> Duplicate(TSectionList* document) const override;
    TCoord Layout(TCanvas& canvas, TCoord y, int16_t width, int16_t& scrollWidth) override;
    TCoord Paint(
        TCanvas& canvas, const TRect& clipRect, int16_t clipWidth, int x, TCoord y) override;
    void RefreshHeight() override;

    int16_t RuleWidth = 0; // the width given to the last Layout
};
