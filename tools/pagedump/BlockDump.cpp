/*
 * Writes a document as indented text, recursively: DumpBlocks prints a line for each block and
 * passes sections to DumpSection and tables to DumpTable, which calls DumpBlocks again for the
 * caption and for each cell. DumpPageInfo is separate and prints the page's own fields and its
 * anchors, for which it first walks the whole tree to map blocks to paths. The kind is handed down
 * unchanged, and the Layout fields are results of a layout, so that kind needs a document on which
 * Layout has run. The document is only read.
 */
#include "BlockDump.h"

#include "Quoted.h"
#include "document/HeadingSpace.h"
#include "document/HorzLine.h"
#include "document/ListItems.h"
#include "document/ParagraphSpace.h"
#include "document/PreFormated.h"
#include "document/Section.h"
#include "document/Table.h"

#include <string>
#include <unordered_map>

namespace {

std::string Indent(int depth)
{
    return std::string(static_cast<std::size_t>(depth) * 2, ' ');
}

// The letters come in the fixed order b, i, u, s, so bold italic gives "bi" however it was set. A
// plain font gives "-", which keeps the field from being empty.
std::string StyleLetters(TFontStyles style)
{
    std::string letters;
    if (style & fsBold) {
        letters += 'b';
    }
    if (style & fsItalic) {
        letters += 'i';
    }
    if (style & fsUnderline) {
        letters += 'u';
    }
    if (style & fsStrikeOut) {
        letters += 's';
    }
    return letters.empty() ? "-" : letters;
}

// A dynamic_cast also succeeds for classes derived from the one named, so a new class has to be
// tested before any base of it in this list. TSection, which fits them all, is the fallback.
const char* SectionClass(const TSection& section)
{
    if (dynamic_cast<const TPreFormated*>(&section)) {
        return "TPreFormated";
    }
    if (dynamic_cast<const TOListItem*>(&section)) {
        return "TOListItem";
    }
    if (dynamic_cast<const TDListItem*>(&section)) {
        return "TDListItem";
    }
    if (dynamic_cast<const TUListItem*>(&section)) {
        return "TUListItem";
    }
    return "TSection";
}

// The path of every block, from the document down: a block in a table cell
// adds the row and the cell's position to its table's path, and one in the
// caption adds "caption".
void CollectPaths(const TCell& cell, const std::string& prefix,
    std::unordered_map<const TSectionBase*, std::string>& paths)
{
    for (int i = 0; i < cell.Count(); ++i) {
        // For block 3 of the document, a table, the path is "3". The second block in its row 0,
        // cell 2 then gets "3/0/2/1", and the first block of its caption "3/caption/0".
        const std::string path = prefix + std::to_string(i);
        // The key is the block's address, so the map is good only while the document lives and
        // keeps its blocks.
        paths[cell.Items(i)] = path;
        const auto* table = dynamic_cast<const ThtmlTable*>(cell.Items(i));
        if (!table) {
            continue;
        }
        CollectPaths(table->CaptionCell.Blocks, path + "/caption/", paths);
        for (int r = 0; r < table->RowList.Count(); ++r) {
            const TCellList& row = *table->RowList[r];
            // The position in the row's list counts fillers too once spans are expanded, so a cell
            // can have another path in a layout dump than in a tree dump.
            for (int c = 0; c < row.Count(); ++c) {
                CollectPaths(row.Items(c)->Blocks,
                    path + "/" + std::to_string(r) + "/" + std::to_string(c) + "/", paths);
            }
        }
    }
}

void DumpSection(std::ostream& out, const TSection& section, int depth, TDumpKind kind)
{
    // Runs, images and lines stand one level below the section's own line, which DumpBlocks has
    // already written.
    const std::string inner = Indent(depth + 1);
    const TFontList& runs = *section.FontRuns;
    for (int i = 0; i < runs.Count(); ++i) {
        const TFontObj& run = *runs[i];
        out << inner << "run at=" << run.RunStart << " face=" << Quoted(run.Font->Name())
            << " size=" << run.Font->BaseSize << " style=" << StyleLetters(run.Font->Style())
            << " fixed=" << (run.Font->FixedPitch ? 1 : 0);
        if (run.Link) {
            out << " link=" << Quoted(*run.Link);
        }
        out << '\n';
    }
    for (const auto& image : *section.ImageObjs) {
        // A missing source or alternative text prints as "", the same as an empty one.
        out << inner << "image at=" << image->CharIndex
            << " src=" << Quoted(image->SrcName.value_or(std::string()))
            << " alt=" << Quoted(image->AltText.value_or(std::string()))
            << " align=" << static_cast<int>(image->ImageAlign)
            << " borderless=" << (image->Borderless ? 1 : 0);
        if (kind == TDumpKind::Layout) {
            out << " w=" << image->BoxWidth << " h=" << image->BoxHeight;
        }
        out << '\n';
    }
    // Lines are a result of Layout, as are the image box sizes above, so a tree dump leaves both
    // out.
    if (kind == TDumpKind::Layout) {
        for (const auto& line : section.LineList) {
            out << inner << "line start=" << line->StartIndex << " count=" << line->CharCount
                << " x=" << line->StartX << " text=" << line->TextHeight
                << " descent=" << line->LineDescent << " above=" << line->ExtraAbove
                << " below=" << line->ExtraBelow << '\n';
        }
    }
}

// The section's text with each image placeholder shown as the code 255 that
// stood for images before text was Unicode, so that dumps keep their form.
std::u16string DumpedText(const TSection& section)
{
    // Only the first TextLen units count as the section's text. They are copied, so the
    // replacement below does not touch the section.
    std::u16string text(section.Text.substr(0, static_cast<std::size_t>(section.TextLen)));
    for (char16_t& c : text) {
        if (c == ImagePlaceholder) {
            // Quoted then prints the placeholder as \xFF.
            c = 0xFF;
        }
    }
    return text;
}

// The class name and own fields of a block, without its position.
std::string BlockFields(const TSectionBase& block)
{
    // This one test takes in every class derived from TSection, and SectionClass then tells them
    // apart. A block that fits none of the tests ends up as "TSectionBase".
    if (const auto* section = dynamic_cast<const TSection*>(&block)) {
        // The class name is made a std::string first, because + cannot join two character
        // pointers.
        return std::string(SectionClass(*section)) + " level=" + std::to_string(section->ListLevel)
            + " align=" + std::to_string(static_cast<int>(section->Alignment))
            + " kind=" + std::to_string(static_cast<int>(section->ListKind)) + " item="
            + std::to_string(section->ItemNumber) + " text=" + Quoted(DumpedText(*section));
    }
    if (const auto* heading = dynamic_cast<const THeadingSpace*>(&block)) {
        return "THeadingSpace level=" + std::to_string(heading->HeadLevel);
    }
    if (dynamic_cast<const TParagraphSpace*>(&block)) {
        return "TParagraphSpace";
    }
    if (dynamic_cast<const THorzLine*>(&block)) {
        return "THorzLine";
    }
    if (const auto* table = dynamic_cast<const ThtmlTable*>(&block)) {
        return "ThtmlTable align=" + std::to_string(static_cast<int>(table->TableAlign))
            + " border=" + std::to_string(table->HasBorder ? 1 : 0)
            + " pad=" + std::to_string(table->PadWidth) + " gap=" + std::to_string(table->GapWidth)
            + " pct=" + std::to_string(table->PercentWidth)
            + " caption=" + (table->CaptionAbove ? "above" : "below");
    }
    return "TSectionBase";
}

// The results of a table's last Layout, after its position.
std::string TableLayoutFields(const ThtmlTable& table)
{
    std::string widths;
    // Two columns of 100 and 50 give "100,50"; without columns the widths field stays empty.
    for (int c = 0; c < table.ColumnCount; ++c) {
        // Appended piece by piece: GCC 12 at -O3 takes "," + string for an
        // overlapping copy and fails the build with -Werror=restrict.
        if (c > 0) {
            widths += ',';
        }
        widths += std::to_string(table.ColumnWidths[static_cast<std::size_t>(c)]);
    }
    // The leading blank is needed because DumpBlocks appends this to a line already begun.
    return " cols=" + std::to_string(table.ColumnCount) + " widths=" + widths + " grid="
        + std::to_string(table.GridWidth) + " full=" + std::to_string(table.FullWidth) + " boxleft="
        + std::to_string(table.BoxLeft) + " gridleft=" + std::to_string(table.GridLeft);
}

std::string CellFields(const TCellObj& cell, TDumpKind kind)
{
    std::string fields = "cell cols=" + std::to_string(cell.SpanCols)
        + " rows=" + std::to_string(cell.SpanRows)
        + " valign=" + std::to_string(static_cast<int>(cell.VertAlign))
        + " pct=" + std::to_string(cell.PercentWidth);
    if (kind == TDumpKind::Layout) {
        fields += " w=" + std::to_string(cell.SpanWidth) + " h=" + std::to_string(cell.SpanHeight)
            + " content=" + std::to_string(cell.ContentExtent)
            + " offset=" + std::to_string(cell.ContentOffset);
    }
    return fields;
}

// The caption, then the rows with their cells (fillers too, once the spans
// are expanded), each with its blocks indented under it.
void DumpTable(std::ostream& out, const ThtmlTable& table, int depth, TDumpKind kind)
{
    // The caption line is written even when the caption has no blocks.
    out << Indent(depth + 1) << "caption\n";
    DumpBlocks(out, table.CaptionCell.Blocks, depth + 2, kind);
    for (const auto& row : table.RowList) {
        out << Indent(depth + 1) << "row";
        if (kind == TDumpKind::Layout) {
            out << " height=" << row->RowExtent;
        }
        out << '\n';
        for (const auto& cell : *row) {
            // For a table at depth 0 the caption and rows stand at depth 1, the cells and caption
            // blocks at 2, and the blocks of the cells at 3.
            out << Indent(depth + 2) << CellFields(*cell, kind) << '\n';
            DumpBlocks(out, cell->Blocks, depth + 3, kind);
        }
    }
}

} // namespace

void DumpPageInfo(
    std::ostream& out, const TCell& document, const TAnchorList& anchors, const TPageInfo& page)
{
    out << "title " << Quoted(page.PageTitle) << '\n';
    out << "base " << Quoted(page.PageBase) << '\n';
    out << "encoding " << page.Encoding << '\n';
    std::unordered_map<const TSectionBase*, std::string> paths;
    // This has to be complete before the first anchor is looked up, since an anchor may point at a
    // block at any depth.
    CollectPaths(document, std::string(), paths);
    for (const TAnchor& anchor : anchors) {
        // The anchor's block is only compared by address, not read. One that is not in the tree
        // prints "?".
        const auto path = paths.find(anchor.Block);
        out << "anchor " << Quoted(anchor.Name) << " -> "
            << (path == paths.end() ? std::string("?") : path->second) << '\n';
    }
}

void DumpBlocks(std::ostream& out, const TCell& cell, int depth, TDumpKind kind)
{
    // The Y each block was laid out at, as the cell hands it on.
    TCoord top = cell.LayoutTop;
    for (const auto& block : cell) {
        out << Indent(depth) << BlockFields(*block);
        if (kind == TDumpKind::Layout) {
            out << " top=" << top << " height=" << block->BlockHeight;
        }
        const auto* table = dynamic_cast<const ThtmlTable*>(block.get());
        // The table's fields belong to the block's own line, so they go out before the line break,
        // and the rows follow after it.
        if (table && kind == TDumpKind::Layout) {
            out << TableLayoutFields(*table);
        }
        out << '\n';
        if (const auto* section = dynamic_cast<const TSection*>(block.get())) {
            DumpSection(out, *section, depth, kind);
        }
        if (table) {
            DumpTable(out, *table, depth, kind);
        }
        // The sum is made in 64 bits so that the addition itself cannot overflow before CoordSum
        // turns it into a TCoord. From a LayoutTop of 10, blocks of height 20 and 30 get the tops
        // 10 and 30. A tree dump keeps the sum too but does not print it.
        top = CoordSum(int64_t { top } + block->BlockHeight);
    }
}
