#pragma once

#include "BuilderTestPage.h"
#include "support/AnsiText.h"

#include "document/Table.h"
#include "surface/MessageLog.h"

#include <string>
#include <vector>

// A page read with tables, described in one line:
// - a text section is its text in quotes, after "*" when its first run is
//   bold, with "/c" or "/r" after it when centred or right-aligned;
// - a table is "T", "/c" or "/r" when so aligned, then its rows in braces;
//   a row is in brackets, a cell in parentheses with "v0:" or "v2:" first for
//   a top or bottom vertical alignment; a caption holding more than its
//   leading space follows the rows as "^(...)" above or "_(...)" below, and
//   a lone space below as "_()";
// - other blocks are "P", "H<level>" and "HR"; blocks are separated by blanks.
class TableReaderPage : public BuilderPage {
protected:
    std::string Shape() const { return ShapeOf(Document); }

    static std::string ShapeOf(const TCell& cell)
    {
        std::string shape;
        for (const auto& block : cell) {
            if (!shape.empty()) {
                shape += ' ';
            }
            shape += ShapeOf(*block);
        }
        return shape;
    }

    static std::string AlignMark(THorzAlign align)
    {
        return align == THorzAlign::Centre ? "/c" : align == THorzAlign::Right ? "/r" : "";
    }

    static std::string ShapeOf(const TSectionBase& block)
    {
        if (const auto* table = dynamic_cast<const ThtmlTable*>(&block)) {
            return TableShape(*table);
        }
        if (const auto* section = dynamic_cast<const TSection*>(&block)) {
            const bool bold = section->FontRuns->Count() > 0
                && (section->FontRuns->Items(0)->Font->Style() & fsBold) != 0;
            return std::string(bold ? "*" : "") + '"'
                + AnsiText(section->Text.substr(0, section->TextLen)) + '"'
                + AlignMark(section->Alignment);
        }
        return Describe(block);
    }

    static std::string TableShape(const ThtmlTable& table)
    {
        std::string shape = std::string("T").append(AlignMark(table.TableAlign)).append("{");
        for (const auto& row : table.RowList) {
            shape += "[";
            for (const auto& cell : *row) {
                shape += "(";
                if (cell->VertAlign != TVertAlign::Middle) {
                    shape.append("v")
                        .append(std::to_string(static_cast<int>(cell->VertAlign)))
                        .append(":");
                }
                shape += ShapeOf(cell->Blocks) + ")";
            }
            shape += "]";
        }
        const TCell& caption = table.CaptionCell.Blocks;
        if (caption.Count() > 1 || !table.CaptionAbove) {
            shape += table.CaptionAbove ? "^(" : "_(";
            for (int i = 1; i < caption.Count(); ++i) {
                shape.append(i > 1 ? " " : "").append(ShapeOf(*caption.Items(i)));
            }
            shape += ")";
        }
        return shape + "}";
    }

    // The table that is block `index` of the document.
    ThtmlTable& TableAt(int index) const
    {
        return dynamic_cast<ThtmlTable&>(*Document.Items(index));
    }

    // Lays the document out at `width` with the test metrics; returns its height.
    int32_t LayOut(int16_t width = 600)
    {
        int16_t scrollWidth = 0;
        return Document.Layout(Canvas, 0, width, scrollWidth);
    }

    TRecordingCanvas Canvas;
};
