#pragma once

#include "images/ImageObj.h"

#include <memory>

// The images of a section, read as through a pointer to their list
// (section->ImageObjs->Count()). Most sections have none: the list is made
// with the first image, and until then a shared empty list answers.
class TSectionImages {
public:
    TSectionImages() = default;
    // A copy of every image of source.
    TSectionImages(const TSectionImages& source)
        : FList(source.FList ? source.FList->Duplicate() : nullptr)
    {
    }
    TSectionImages& operator=(const TSectionImages&) = delete;

    const TImageList* operator->() const { return &List(); }
    const TImageList& operator*() const { return List(); }

    void Add(std::unique_ptr<TImageObj> image)
    {
        if (!FList) {
            FList = std::make_unique<TImageList>();
        }
        FList->Add(std::move(image));
    }

private:
    const TImageList& List() const { return FList ? *FList : None; }

    // A class member rather than a local: layout asks in its inner loops.
    static inline const TImageList None;

    std::unique_ptr<TImageList> FList;
};
