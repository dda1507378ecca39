#pragma once

#include "document/DocumentArena.h"
#include "document/FontList.h"
#include "document/InPlace.h"
#include "document/LineRec.h"
#include "document/MyFont.h"
#include "document/SectionBase.h"
#include "document/SectionImages.h"
#include "document/SharedFont.h"
#include "document/ValueList.h"
#include "images/ImageObj.h"
#include "markup/Attributes.h"
#include "markup/HtmlSymbol.h"
#include "surface/Alignment.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

// The character at which an image of ImageObjs stands: a non-character,
// which the reader never puts into text.
constexpr char16_t ImagePlaceholder = 0xFFFF;

// Running text: one paragraph, heading, list item or preformatted line. Text
// holds the characters and one placeholder per image; FontRuns says which font
// and link apply from where, ImageObjs which image stands at which placeholder.
class TSection : public TSectionBase {
public:
    // The font is copied (with CurrentStyle added); a non-empty url starts the
    // section inside that link. With an arena, which must be the one the
    // section lives in (MakeSection), text, runs and lines are stored there,
    // else on the heap.
    TSection(int16_t level, const TFont& font, const std::string& url, THorzAlign alignment,
        TDocumentArena* arena = nullptr);
    ~TSection() override;

    std::unique_ptr<TSectionBase> Duplicate(TSectionList* document) const override;
    TCoord Layout(TCanvas& canvas, TCoord y, int16_t width, int16_t& scrollWidth) override;
    TCoord Paint(
        TCanvas& canvas, const TRect& clipRect, int16_t clipWidth, int x, TCoord y) override;
    bool LinkAt(TCanvas& canvas, int x, TCoord y, std::string& url) override;
    void RefreshFonts() override;
    void WidthRange(TCanvas& canvas, int16_t& minWidth, int16_t& maxWidth) override;
    // The lines are kept from the top of the block: only BlockTop moves.
    TCoord Place(TCanvas& canvas, TCoord y, int16_t width) override;
    // Slot 8: appends a piece of at most 255 characters, collapsing a leading
    // blank after a blank; text beyond 20000 characters is dropped.
    virtual void AppendText(std::u16string_view s);

    void Reserve(int size);
    // The text and runs of a section read to its end: the room kept for them
    // to grow goes back to the arena. Nothing changes but the storage.
    void Seal();
    // The text goes on in font with CurrentStyle added, or in look as it is.
    void ChangeFont(const TFont& font);
    void ChangeFont(const TSharedLook& look);
    // hsHref starts a link to url; any other kind ends the link.
    void SetLink(THtmlSymbol kind, const std::string& url, const TFont& font);
    void SetLink(THtmlSymbol kind, const std::string& url, const TSharedLook& look);
    void AddImage(const TAttributeList& attributes);

    // The image lookups by text index, over ImageObjs in CharIndex order.
    TImageObj* ImageAt(int index) const;
    TCoord ImageHeightAt(int index, TVertAlign& align) const;
    int32_t ImageWidthAt(int index) const;
    int16_t DistanceToImage(int index) const;
    // Where the first image at or after index stands; -1 for none.
    int NextImageFrom(int index) const;

    enum class TTrailing { Keep, Trim };
    // Width of count characters from start; sets run fonts on the canvas.
    int16_t TextWidth(TCanvas& canvas, int start, int count, TTrailing trailing) const;
    // How many of count characters from start fit into width pixels.
    int16_t CharsThatFit(TCanvas& canvas, int width, int start, int count) const;
    // Whether the text holds characters of scripts without blanks
    // (WideScript.h); looked at once, when first asked.
    bool HoldsWideScript() const;
    // y from the section's top; lineTop gets the top of the line holding y.
    bool LineAtY(TCoord y, TCoord& lineTop) const;

    // The fields are in the order that packs them: a page holds thousands of
    // sections.

    // The TextLen characters, always in the section's own storage;
    // TextCapacity is the room Reserve promises, which the storage takes when
    // the text needs it.
    std::u16string_view Text;
    // The section's own lists, held inside it so that a section is one
    // allocation.
    TInPlace<TFontList> FontRuns;
    TSectionImages ImageObjs;
    TValueList<LineRec> LineList;
    TSharedFont ItemFont;
    int16_t TextLen = 0;
    int16_t TextCapacity = 0;
    int16_t ListLevel;
    int16_t Indent;
    int16_t ItemNumber = 0;
    TListKind ListKind = TListKind::Plain;
    THorzAlign Alignment; // anything but Left or Centre is right

protected:
    // The deep copy behind Duplicate, stored as the constructor above stores:
    // nothing is shared with the source but picture data.
    TSection(const TSection& source, TDocumentArena* arena);

    // Layout, which also tells the width of the whole text (as TextWidth
    // keeping trailing blanks) when it all fits on the first line; -1 else.
    TCoord LayOutLines(
        TCanvas& canvas, TCoord y, int16_t width, int16_t& scrollWidth, int64_t& oneLineWidth);

    // Appends s (already trimmed to what may be stored) after the text.
    void StoreText(std::u16string_view s);

private:
    // The room of Text's storage, in characters.
    int16_t FTextRoom = 0;
    // HoldsWideScript's answer, -1 until asked.
    mutable int8_t FWideScript = -1;

    char16_t* Chars() const { return const_cast<char16_t*>(Text.data()); }
    // The storage the section lives in, which its lists were given; none for
    // the heap.
    TDocumentArena* Arena() const { return FontRuns->Storage(); }

    // Room for at least `room` characters.
    void GrowText(int room);
    // The run from the end of the text on, in look: the last run when it
    // starts there.
    TFontObj& RunFromEnd(const TSharedLook& look);
    static void SelectFont(TCanvas& canvas, const TFont& font);
    // Measures the pieces of the runs (SectionLayout.cpp).
    class TPieceMeasure;
    // As the public TextWidth and CharsThatFit, with the runs walked from
    // start; a layout measures all its lines with one measure.
    int16_t TextWidth(
        TCanvas& canvas, int start, int count, TTrailing trailing, TRunWalk& runs) const;
    // wholeWidth, where given, gets the width of the count characters when
    // they all fit and are all the text from start on.
    int16_t CharsThatFit(TPieceMeasure& measure, int width, int start, int count, TRunWalk runs,
        int64_t* wholeWidth) const;
    // Measures every image for the canvas; answers the widest image.
    int16_t PrepareImages(TCanvas& canvas);
    const LineRec* LineAt(TCoord y, TCoord& lineTop) const;
    // The one line of a text that needs no more: true when laid out so;
    // else firstCount gets the first line's count where the walk tells it.
    bool LayOutOneLine(TCanvas& canvas, int16_t width, int64_t& oneLineWidth, int& firstCount);
    // Adds the line of count characters from start; runs walk on from start.
    void FinishLine(TCanvas& canvas, int start, int count, int16_t width, TRunWalk& runs);
    void PaintMarker(TCanvas& canvas, const LineRec& line, int x0, int r);
    void PaintPieces(TCanvas& canvas, const LineRec& line, const TRect* clip, int x0, int r);
};

// A section of type T made in arena, with its text, runs and lines stored
// there too: the constructor's arguments but the last, which is the arena.
template <typename T, typename... Arguments>
std::unique_ptr<T> MakeSection(TDocumentArena& arena, Arguments&&... arguments)
{
    return MakeBlock<T>(arena, std::forward<Arguments>(arguments)..., &arena);
}
