#pragma once

#include "document/SectionBase.h"

#include <cstdint>

// The gap before and after a heading; larger headings have larger gaps.
class THeadingSpace : public TSectionBase {
public:
    explicit THeadingSpace(int16_t headLevel);

    std::unique_ptr<TSectionBase> Duplicate(TSectionList* document) const override;
    void RefreshHeight() override;

    int16_t HeadLevel; // 1 to 6
};
