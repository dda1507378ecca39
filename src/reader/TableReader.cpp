#include "reader/TableReader.h"

#include "document/CurrentStyle.h"
#include "reader/Builder.h"
#include "surface/AsciiCase.h"

#include <algorithm>
#include <utility>

const TSymbolSet& CellEndSymbols()
{
    static constexpr TSymbolSet Symbols { hsTableEnd, hsTD, hsTDEnd, hsTR, hsTH, hsTHEnd, hsCaption,
        hsCaptionEnd };
    return Symbols;
}

void THtmlBuilder::ParseTable()
{
    if (TableDepth >= MaxTableLevel) {
        ++FlattenedTables;
        Lex.NextToken();
        return;
    }
    TTableReader(*this).Read();
}

TTableReader::TFontDefaults TTableReader::FontDefaultsOf(const TSectionList& document)
{
    return { document.FontName, document.FontSize, document.FontColor, document.HotSpotColor };
}

TTableReader::TTableReader(THtmlBuilder& builder)
    : FBuilder(builder)
    , FOuterCell(builder.CurCell)
    , FSavedAlign(builder.CurAlign)
    , FDivDepth(builder.DivAligns.size())
    , FSavedDivFloor(builder.DivFloor)
    , FSavedStyle(CurrentStyle)
{
}

void TTableReader::Read()
{
    FBuilder.CloseSection();
    FBuilder.CurCell = nullptr;
    FBuilder.DivFloor = FDivDepth;
    FDefaults = FontDefaultsOf(FBuilder.TargetDoc);
    // The table, its rows and its cells live in the document's storage.
    FTable = MakeStored<ThtmlTable>(
        &FBuilder.TargetDoc.Arena, &FBuilder.TargetDoc, FBuilder.Lex.AttrList, FSavedAlign);
    FBuilder.NoteTag(std::nullopt, FTable.get());
    FRow = MakeStored<TCellList>(&FBuilder.TargetDoc.Arena, &FBuilder.TargetDoc.Arena);
    ++FBuilder.TableDepth;
    try {
        FBuilder.Lex.NextToken();
        ReadRows();
    } catch (...) {
        Finish();
        throw;
    }
    Finish();
    FBuilder.Lex.NextToken();
}

void TTableReader::ReadRows()
{
    THtmlLexer& lex = FBuilder.Lex;
    while (lex.CurSymbol != hsTableEnd || FBuilder.FlattenedTables > 0) {
        switch (lex.CurSymbol) {
        case hsEof:
            return;
        case hsTableEnd:
            // The end of a table read as part of this one.
            --FBuilder.FlattenedTables;
            lex.NextToken();
            break;
        case hsTD:
        case hsTH:
            StartCell();
            break;
        case hsTDEnd:
        case hsTHEnd:
            CloseCell();
            lex.NextToken();
            break;
        case hsTR:
            StartRow();
            break;
        case hsCaption:
            ReadCaption();
            break;
        case hsText:
            ReadTextBetweenCells();
            break;
        default:
            // Other tags between cells, </TR> and stray characters.
            lex.NextToken();
            break;
        }
    }
}

void TTableReader::StartCell()
{
    THtmlLexer& lex = FBuilder.Lex;
    const bool header = lex.CurSymbol == hsTH;
    FFirstRow = false;
    CloseCell();
    // Neither the alignment nor the bold mark leaks from one cell into the next.
    FBuilder.CurAlign = FRowAlign != THorzAlign::None ? FRowAlign
        : header                                      ? THorzAlign::Centre
                                                      : THorzAlign::Left;
    CurrentStyle
        = static_cast<TFontStyles>(header ? CurrentStyle | fsBold : CurrentStyle & ~fsBold);
    // Most cells have no attributes: nothing to look up.
    const TAttributeList* attributes = lex.AttrList.Count() > 0 ? &lex.AttrList : nullptr;
    TVertAlign vAlign = FRowVAlign;
    if (attributes) {
        if (const THorzAlign align = GetAlignAttr(*attributes); align != THorzAlign::None) {
            FBuilder.CurAlign = align;
        }
        vAlign = GetVAlignAttr(*attributes, FRowVAlign);
    }
    FLastCell
        = MakeStored<TCellObj>(&FBuilder.TargetDoc.Arena, &FBuilder.TargetDoc, vAlign, attributes);
    FBuilder.CurCell = &FLastCell->Blocks;
    lex.NextToken();
    FBuilder.ParseContent(CellEndSymbols());
}

void TTableReader::StartRow()
{
    THtmlLexer& lex = FBuilder.Lex;
    // Cells before the first TR form the first row.
    if (FFirstRow) {
        FFirstRow = false;
    } else {
        CloseCell();
        FWidestRow = std::max(FWidestRow, FRow->Count());
        FTable->RowList.Add(std::move(FRow));
        FRow = MakeStored<TCellList>(&FBuilder.TargetDoc.Arena, &FBuilder.TargetDoc.Arena);
        // Rows mostly have as many cells as the widest before them, and the
        // grid's fillers take a row up to that width, so room for it saves
        // growing the row cell by cell; never more than a grid may hold.
        FRow->Reserve(std::min(FWidestRow, MaxColumns));
    }
    FRowAlign = GetAlignAttr(lex.AttrList);
    FRowVAlign = GetVAlignAttr(lex.AttrList, TVertAlign::Middle);
    lex.NextToken();
}

void TTableReader::ReadCaption()
{
    THtmlLexer& lex = FBuilder.Lex;
    CloseCell();
    if (const TAttribute* align = lex.AttrList.FindAttribute(hsAlign)) {
        FTable->CaptionAbove = AsciiUpperCase(align->Name) != "BOTTOM";
    }
    FBuilder.CurCell = &FTable->CaptionCell.Blocks;
    FBuilder.CurAlign = THorzAlign::Centre;
    lex.NextToken();
    FBuilder.ParseContent(CellEndSymbols());
    FBuilder.PlaceIdsHere(0);
    FBuilder.CloseSection();
    FBuilder.DivAligns.resize(FDivDepth);
    FBuilder.CurCell = nullptr;
    if (lex.CurSymbol == hsCaptionEnd) {
        lex.NextToken();
    }
}

// The text, and whatever follows it up to the next table tag, goes into the
// outer cell ahead of the table.
void TTableReader::ReadTextBetweenCells()
{
    TCell* kept = FBuilder.CurCell;
    FBuilder.CurCell = FOuterCell;
    try {
        FBuilder.ParseContent(CellEndSymbols());
    } catch (...) {
        FBuilder.CloseSection();
        FBuilder.CurCell = kept;
        throw;
    }
    FBuilder.CloseSection();
    FBuilder.CurCell = kept;
}

void TTableReader::CloseCell()
{
    if (!FBuilder.CurCell) {
        return;
    }
    FBuilder.PlaceIdsHere(0);
    FBuilder.CloseSection();
    FBuilder.DivAligns.resize(FDivDepth);
    if (FLastCell && FBuilder.CurCell == &FLastCell->Blocks) {
        FRow->Add(std::move(FLastCell));
    }
    FBuilder.CurCell = nullptr;
}

void TTableReader::Finish()
{
    CloseCell();
    FBuilder.DivAligns.resize(FDivDepth);
    FBuilder.DivFloor = FSavedDivFloor;
    FTable->RowList.Add(std::move(FRow));
    FBuilder.CurCell = FOuterCell;
    // Joining the document derives the fonts of everything in the table from
    // the defaults of that moment, as every block in it did when it joined
    // its cell: again only when a BODY changed the defaults since the table
    // began, and then only once, at the table on top.
    if (FOuterCell == &FBuilder.TargetDoc && FontDefaultsOf(FBuilder.TargetDoc) != FDefaults) {
        FOuterCell->Add(std::move(FTable));
    } else {
        AddTableWithFontsDerived(*FOuterCell, std::move(FTable));
    }
    FBuilder.CurAlign = FSavedAlign;
    CurrentStyle = FSavedStyle;
    --FBuilder.TableDepth;
    // Tables read as part of this one and never closed end with it.
    FBuilder.FlattenedTables = 0;
}
