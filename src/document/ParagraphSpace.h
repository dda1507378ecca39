#pragma once

#include "document/SectionBase.h"

// The gap the reader puts between paragraphs; it scales with the base font size.
class TParagraphSpace : public TSectionBase {
public:
    std::unique_ptr<TSectionBase> Duplicate(TSectionList* document) const override;
    void RefreshHeight() override;
};
