#pragma once

#include "document/SectionList.h"
#include "document/Table.h"
#include "markup/Attributes.h"
#include "support/AnsiText.h"
#include "support/TestMetrics.h"
#include "surface/MessageLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A block with a chosen width range and height that notes how it is laid
// out, draws its name where it is painted and is a link to its name.
class TTestBlock : public TSectionBase {
public:
    TTestBlock(std::string name, int16_t minWidth, int16_t maxWidth, int16_t height)
        : Name(std::move(name))
        , MinWidth(minWidth)
        , MaxWidth(maxWidth)
        , Height(height)
    {
    }

    std::unique_ptr<TSectionBase> Duplicate(TSectionList*) const override
    {
        return std::make_unique<TTestBlock>(Name, MinWidth, MaxWidth, Height);
    }
    TCoord Layout(TCanvas&, TCoord y, int16_t width, int16_t& scrollWidth) override
    {
        ++LayoutCount;
        LaidOutY = y;
        LaidOutWidth = width;
        BlockTop = y;
        BlockHeight = Height;
        scrollWidth = width;
        return BlockHeight;
    }
    TCoord Paint(TCanvas& canvas, const TRect&, int16_t clipWidth, int x, TCoord y) override
    {
        PaintClipWidth = clipWidth;
        canvas.TextOut(x, y, FromAnsi(Name));
        return y + BlockHeight;
    }
    bool LinkAt(TCanvas&, int x, TCoord y, std::string& url) override
    {
        LinkX = x;
        LinkY = y;
        url = Name;
        return true;
    }
    void RefreshFonts() override { ++RefreshCount; }
    void WidthRange(TCanvas&, int16_t& minWidth, int16_t& maxWidth) override
    {
        ++WidthRangeCount;
        minWidth = MinWidth;
        maxWidth = MaxWidth;
    }

    std::string Name;
    int16_t MinWidth;
    int16_t MaxWidth;
    int16_t Height;
    int LayoutCount = 0;
    int WidthRangeCount = 0;
    int16_t LaidOutY = -1;
    int16_t LaidOutWidth = -1;
    int16_t PaintClipWidth = -1;
    int LinkX = -1;
    int LinkY = -1;
    int RefreshCount = 0;
};

struct TAttr {
    THtmlSymbol Which;
    int32_t Value = 0;
    std::string Name;
};

inline TAttributeList Attributes(std::initializer_list<TAttr> attributes)
{
    TAttributeList list;
    for (const TAttr& a : attributes) {
        list.Add(std::make_unique<TAttribute>(a.Which, a.Value, a.Name));
    }
    return list;
}

// A document at the default font size 12 (so every caption starts with a
// 4-pixel space), white with navy text, and tables built cell by cell.
class TTableScene {
public:
    TTableScene() { Document.SetFonts("Times New Roman", 12, clNavy, clBlue, clWhite); }

    // A table not yet added to the document.
    std::unique_ptr<ThtmlTable> NewTable(
        std::initializer_list<TAttr> attributes = {}, THorzAlign align = THorzAlign::Left)
    {
        return std::make_unique<ThtmlTable>(&Document, Attributes(attributes), align);
    }

    // Appends a cell to row `row` (rows are added as needed); a cell with a
    // height below 0 stays empty. Returns the cell's block, if any.
    TTestBlock* AddCell(ThtmlTable& table, int row, int16_t minWidth, int16_t maxWidth,
        int16_t height, std::initializer_list<TAttr> attributes = {},
        TVertAlign vAlign = TVertAlign::Top)
    {
        while (table.RowList.Count() <= row) {
            table.RowList.Add(std::make_unique<TCellList>());
        }
        const TAttributeList list = Attributes(attributes);
        auto cell = std::make_unique<TCellObj>(&Document, vAlign, &list);
        TTestBlock* block = nullptr;
        if (height >= 0) {
            auto owned = std::make_unique<TTestBlock>(
                std::string("r")
                    .append(std::to_string(row))
                    .append("c")
                    .append(std::to_string(table.RowList[row]->Count())),
                minWidth, maxWidth, height);
            block = owned.get();
            cell->Blocks.Add(std::move(owned));
        }
        table.RowList[row]->Add(std::move(cell));
        return block;
    }

    // Adds the table to the document and answers it.
    ThtmlTable& Attach(std::unique_ptr<ThtmlTable> table)
    {
        ThtmlTable* attached = table.get();
        Document.Add(std::move(table));
        return *attached;
    }

    // Lays the table out alone, outside any document.
    int16_t LayOut(ThtmlTable& table, int16_t width, int16_t y = 0)
    {
        int16_t scrollWidth = 0;
        return table.Layout(Canvas, y, width, scrollWidth);
    }

    TTestScreenScope ScreenScope;
    TSectionList Document { nullptr };
    TRecordingCanvas Canvas;
};

class TableFixture : public testing::Test, public TTableScene { };
