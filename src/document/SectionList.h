#pragma once

#include "document/Cell.h"
#include "document/DocumentArena.h"
#include "document/DocumentOwner.h"
#include "document/TableLayoutPass.h"
#include "images/ImageDocument.h"
#include "images/PictureFiles.h"
#include "surface/Bitmap.h"
#include "surface/Color.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

class TSectionList;

// The storage of document's blocks; none (the heap) for no document.
TDocumentArena* ArenaOf(TSectionList* document);

// Asked for a picture instead of the file system: the handler stores a picture
// in `bitmap` (which then belongs to the document) or leaves it unassigned.
using TGetBitmapEvent
    = std::function<void(TDocumentOwner* sender, const std::string& src, TBitmap& bitmap)>;
using TNotifyEvent = std::function<void(TSectionList* sender)>;

// The document: the blocks of a page with its defaults, image switch, print
// flags, picture cache and background picture.
class TSectionList : public TCell, public TImageDocument {
public:
    explicit TSectionList(TDocumentOwner* owner);
    // The print copy of `source` (see the .cpp for what it keeps).
    explicit TSectionList(const TSectionList& source);
    ~TSectionList() override;

    // Frees the pictures and every block, and releases Arena; defaults,
    // colours and flags stay.
    void Clear();
    void SetFonts(
        const std::string& name, int16_t size, TColor color, TColor linkColor, TColor backColor);
    void SetBackground(TColor color);

    // Picture of an image name, through the cache, OnBitmapRequest or a file;
    // unassigned when there is none.
    TBitmap GetBitmap(const std::optional<std::string>& name) override;
    void SetBackgroundImage(const std::string& name);
    // The background picture (loaded on first need while images are shown), or unassigned.
    TBitmap GetBackgroundBitmap();
    // Rules and table outlines are drawn sunken and raised: the page is button
    // face or shows its loaded background picture.
    bool Draws3D() const;

    bool ImagesShown() const override { return ShowImages; }
    bool IsPrintCopy() const override { return Printing; }
    TColor TextColor() const override { return FontColor; }
    TColor LinkColor() const override { return HotSpotColor; }

    // BlockAt refined to the top of the text line under pos.
    TSectionBase* BlockAtLineTop(TCoord pos, TCoord& blockTop, int& index) const;

    // The storage of the blocks the reader makes; the destructor and Clear
    // free the blocks before it goes.
    TDocumentArena Arena;
    bool ShowImages = false;
    bool Printing = false;
    bool StopAtPageBottom = false;
    std::string FontName; // at most 33 characters
    int16_t FontSize = 0;
    TColor FontColor = 0;
    TColor HotSpotColor = 0;
    TDocumentOwner* Owner;
    TGetBitmapEvent OnBitmapRequest;
    TColor Background = 0;
    // Upper-cased image name to picture.
    std::map<std::string, TBitmap> ImageCache;
    // The files read for the names, and the memory budget of their pictures.
    TPictureFiles PictureFiles;
    TNotifyEvent OnBackgroundChange;
    std::optional<TBitmap> BackgroundBitmap;
    std::optional<std::string> BackgroundImageName;
    // The table layout passes over this document; a copy counts its own.
    TLayoutPasses LayoutPasses;
};
