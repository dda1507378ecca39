#pragma once

#include "document/FontList.h"
#include "document/LineRec.h"
#include "document/MyFont.h"
#include "document/SectionBase.h"
#include "document/SharedFont.h"
#include "document/ValueList.h"
#include "images/ImageObj.h"
#include "markup/Attributes.h"
#include "markup/HtmlSymbol.h"
#include "surface/Alignment.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The character at which an image of ImageObjs stands: a non-character,
// which the reader never puts into text.
constexpr char16_t ImagePlaceholder = 0xFFFF;

// Debug builds count the sections that borrow a TSectionBuffers, and stop the
// program when the buffers go while one still borrows them; release builds
// keep nothing.
class TLendCount {
public:
#ifdef NDEBUG
    void Lend() { }
    void Return() { }
#else
    TLendCount() = default;
    TLendCount(const TLendCount&) = delete;
    TLendCount& operator=(const TLendCount&) = delete;
    ~TLendCount()
    {
        assert(FBorrowers == 0 && "section buffers went before their borrower");
    }
    void Lend()
    {
        ++FBorrowers;
    }
    void Return()
    {
        assert(FBorrowers > 0);
        --FBorrowers;
    }

private:
    int FBorrowers = 0;
#endif
};

// Storage that a reader lends to the section it fills, so that the text and
// the runs of one section after another grow in buffers already large enough.
struct TSectionBuffers {
    std::u16string Text;
    TFontList Runs;
    TLendCount Borrowers;
};

// Running text: one paragraph, heading, list item or preformatted line. Text
// holds the characters and one placeholder per image; FontRuns says which font
// and link apply from where, ImageObjs which image stands at which placeholder.
class TSection : public TSectionBase {
public:
    // The font is copied (with CurrentStyle added); a non-empty url starts the
    // section inside that link.
    TSection(int16_t level, const TFont& font, const std::string& url, THorzAlign alignment);
    ~TSection() override;

    std::unique_ptr<TSectionBase> Duplicate(TSectionList* document) const override;
    TCoord Layout(TCanvas& canvas, TCoord y, int16_t width, int16_t& scrollWidth) override;
    TCoord Paint(
        TCanvas& canvas, const TRect& clipRect, int16_t clipWidth, int x, TCoord y) override;
    bool LinkAt(TCanvas& canvas, int x, TCoord y, std::string& url) override;
    void RefreshFonts() override;
    void WidthRange(TCanvas& canvas, int16_t& minWidth, int16_t& maxWidth) override;
    // Slot 7: appends a piece of at most 255 characters, collapsing a leading
    // blank after a blank; text beyond 20000 characters is dropped.
    virtual void AppendText(std::u16string_view s);

    void Reserve(int size);
    // The text and runs grow into the buffers, which must be empty, when they
    // outgrow their own storage; until Seal or the section's end, which must
    // come before the buffers go (checked in debug builds).
    void Borrow(TSectionBuffers& buffers);
    // Keeps copies of just the size of the text and runs, and hands the
    // larger buffers back empty. Nothing changes but the storage.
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

    std::u16string Text; // TextLen characters, in room for TextCapacity (see Reserve)
    int16_t TextLen = 0;
    int16_t TextCapacity = 0;
    // The section's own lists, held inside it so that a section is one
    // allocation; the names point at them.
    TFontList* const FontRuns;
    TImageList* const ImageObjs;
    int16_t ListLevel;
    int16_t Indent;
    int16_t ItemNumber = 0;
    TValueList<LineRec> LineList;
    TSharedFont ItemFont;
    TListKind ListKind = TListKind::Plain;
    THorzAlign Alignment; // anything but Left or Centre is right

protected:
    // The deep copy behind Duplicate: nothing is shared with the source but
    // picture data.
    TSection(const TSection& source);

    // Appends s (already trimmed to what may be stored) after the text.
    void StoreText(std::u16string_view s);

private:
    TFontList FRuns;
    TImageList FImages;
    TSectionBuffers* FLent = nullptr;
    // HoldsWideScript's answer, -1 until asked.
    mutable int8_t FWideScript = -1;

    // The run from the end of the text on, in look: the last run when it
    // starts there.
    TFontObj& RunFromEnd(const TSharedLook& look);
    static void SelectFont(TCanvas& canvas, const TFont& font);
    // As the public TextWidth and CharsThatFit, with the runs walked from start.
    int16_t TextWidth(
        TCanvas& canvas, int start, int count, TTrailing trailing, TRunWalk& runs) const;
    int16_t CharsThatFit(TCanvas& canvas, int width, int start, int count, TRunWalk runs) const;
    // Measures every image for the canvas; answers the widest image.
    int16_t PrepareImages(TCanvas& canvas);
    const LineRec* LineAt(TCoord y, TCoord& lineTop) const;
    // Adds the line of count characters from start; runs walk on from start.
    void FinishLine(TCanvas& canvas, int start, int count, int16_t width, TRunWalk& runs);
    void PaintMarker(TCanvas& canvas, const LineRec& line, int x0, int r);
    void PaintPieces(TCanvas& canvas, const LineRec& line, const TRect* clip, int x0, int r);
};
