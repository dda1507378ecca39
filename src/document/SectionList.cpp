/*
 * Builds, copies and empties a document and sets its default font and colours. Both the destructor
 * and Clear drop the pictures, then the blocks, and let the arena go last, because blocks may lie
 * in it. SetFonts goes through SetBackground, so it also notifies the background handler.
 */
#include "document/SectionList.h"

#include "surface/BoundedString.h"

#include <algorithm>

constexpr std::size_t MaxFontName = 33;

TDocumentArena* ArenaOf(TSectionList* document)
{
    return document ? &document->Arena : nullptr;
}

TSectionList::TSectionList(TDocumentOwner* owner)
    : TCell(this)
    , Owner(owner)
{
}

// Blocks are copied for the new document; the copy keeps the defaults and
// flags, but has no background picture, no background handler and a cache of
// its own.
TSectionList::TSectionList(const TSectionList& source)
    : TCell(this)
    , ShowImages(source.ShowImages)
    , Printing(source.Printing)
    , StopAtPageBottom(source.StopAtPageBottom)
    , FontName(source.FontName)
    , FontSize(source.FontSize)
    , FontColor(source.FontColor)
    , HotSpotColor(source.HotSpotColor)
    , Owner(source.Owner)
    , OnBitmapRequest(source.OnBitmapRequest)
    , Background(source.Background)
{
    PictureFiles.Budget.SetLimit(source.PictureFiles.Budget.Limit());
    for (const auto& block : source) {
        // Duplicating waits for the constructor body, where Arena and the other members of this
        // document already exist.
        Add(block->Duplicate(this));
    }
}

TSectionList::~TSectionList()
{
    BackgroundBitmap.reset();
    BackgroundImageName.reset();
    ImageCache.clear();
    // Members are destroyed before base classes, so blocks left to the base would outlive Arena.
    TFreeList::Clear();
}

void TSectionList::Clear()
{
    BackgroundBitmap.reset();
    BackgroundImageName.reset();
    ImageCache.clear();
    PictureFiles.Clear();
    TFreeList::Clear();
    Arena.Release();
    ForgetPositions();
}

void TSectionList::SetFonts(
    const std::string& name, int16_t size, TColor color, TColor linkColor, TColor backColor)
{
    FontName = Bounded(name, MaxFontName);
    FontSize = size;
    FontColor = color;
    HotSpotColor = linkColor;
    // The handler called from here sees the new defaults but runs before RefreshFonts.
    SetBackground(backColor);
    RefreshFonts();
}

void TSectionList::SetBackground(TColor color)
{
    Background = color;
    // Called even when the colour is unchanged.
    if (OnBackgroundChange) {
        OnBackgroundChange(this);
    }
}
