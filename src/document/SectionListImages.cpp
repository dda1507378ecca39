#include "document/SectionList.h"

#include "surface/AsciiCase.h"

// Names are neither cut for the key nor for the file: two long names that
// share a prefix are different pictures.
TBitmap TSectionList::GetBitmap(const std::optional<std::string>& name)
{
    if (!name) {
        return TBitmap();
    }
    std::string key = AsciiUpperCase(*name);
    if (auto cached = ImageCache.find(key); cached != ImageCache.end()) {
        return cached->second;
    }
    TBitmap picture;
    if (OnBitmapRequest) {
        // The handler answers for every name: no file is read, whatever it gives.
        OnBitmapRequest(Owner, *name, picture);
    } else {
        // The file remembers a failure; the name does not need to.
        picture = PictureFiles.Read(Owner ? Owner->LinkTargetFile(*name) : *name);
    }
    // A handler's failure is not cached, so the next image with the name asks again.
    if (picture.Assigned()) {
        ImageCache.emplace(std::move(key), picture);
    }
    return picture;
}

void TSectionList::SetBackgroundImage(const std::string& name)
{
    BackgroundBitmap.reset();
    BackgroundImageName = name;
}

TBitmap TSectionList::GetBackgroundBitmap()
{
    if (ShowImages && BackgroundImageName && !BackgroundBitmap) {
        TBitmap picture = GetBitmap(BackgroundImageName);
        if (picture.Assigned()) {
            BackgroundBitmap = picture;
        }
        // Tried once: a name that cannot be loaded is not asked again.
        BackgroundImageName.reset();
    }
    return BackgroundBitmap.value_or(TBitmap());
}

bool TSectionList::Draws3D() const
{
    return Background == clBtnFace || (ShowImages && BackgroundBitmap);
}
