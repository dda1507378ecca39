#pragma once

#include "document/Cell.h"
#include "document/CellList.h"
#include "document/CellObj.h"
#include "document/SectionList.h"
#include "document/Table.h"
#include "reader/SymbolSet.h"
#include "surface/Alignment.h"
#include "surface/Color.h"
#include "surface/Font.h"

#include <cstdint>
#include <memory>
#include <string>

class THtmlBuilder;

// TABLE elements open at once are bounded like nested lists, since every
// level costs machine stack while it is read, laid out, painted, copied and
// freed (at this depth under a megabyte, also with the address sanitizer). A
// TABLE met at this depth is read as if its rows and cells were those of the
// table that is open there, and its </TABLE> ends nothing.
constexpr int MaxTableLevel = 512;

// Where the content of a cell or caption stops: the table tags, except TABLE
// itself, so that a nested table is read inside the cell.
const TSymbolSet& CellEndSymbols();

// One TABLE element being read, from its tag up to the token after its
// </TABLE> or the end of the text; nested tables have readers of their own.
class TTableReader {
public:
    explicit TTableReader(THtmlBuilder& builder);
    TTableReader(const TTableReader&) = delete;
    TTableReader& operator=(const TTableReader&) = delete;

    void Read();

private:
    // What the fonts of a block are derived from when it joins its document.
    struct TFontDefaults {
        std::string FontName;
        int16_t FontSize;
        TColor FontColor;
        TColor HotSpotColor;

        bool operator==(const TFontDefaults&) const = default;
    };
    static TFontDefaults FontDefaultsOf(const TSectionList& document);

    void ReadRows();
    void StartCell();
    void StartRow();
    void ReadCaption();
    void ReadTextBetweenCells();
    // Ends the cell being read, if any, and hands it to the row.
    void CloseCell();
    // The table with its open cell and row goes to the outer cell, and the
    // builder's alignment and style are as they were before the table. Also
    // done when a reading error cuts the table short.
    void Finish();

    THtmlBuilder& FBuilder;
    TCell* FOuterCell;
    THorzAlign FSavedAlign;
    // The DIV elements open when the table began: those opened inside one of
    // its cells end with the cell.
    std::size_t FDivDepth;
    std::size_t FSavedDivFloor;
    TFontStyles FSavedStyle;
    // The document's defaults when the table began.
    TFontDefaults FDefaults;
    std::unique_ptr<ThtmlTable> FTable;
    std::unique_ptr<TCellList> FRow;
    // The most cells of the rows read before FRow.
    int FWidestRow = 0;
    // Owned here until its cell ends.
    std::unique_ptr<TCellObj> FLastCell;
    bool FFirstRow = true;
    THorzAlign FRowAlign = THorzAlign::None;
    TVertAlign FRowVAlign = TVertAlign::Middle;
};
