#include "sitecheck/SiteCheckPage.h"

#include "document/SectionList.h"
#include "document/Table.h"
#include "reader/HtmlReader.h"
#include "reader/ParseError.h"
#include "surface/Color.h"
#include "surface/Exceptions.h"
#include "surface/MessageLog.h"
#include "viewer/DocumentBlocks.h"
#include "viewer/ImageCanvas.h"
#include "viewer/LocalFiles.h"
#include "viewer/ViewerDefaults.h"

#include <fstream>
#include <unordered_map>

namespace {

// The width of the browser window's viewer as the headless modes give it. No
// table is dropped for its width, only for its columns.
constexpr int16_t LayoutWidth = 780;

// As much of a page as is looked at for its refresh, as for its charset.
constexpr std::size_t PrescanBytes = 1024;

std::optional<TMetaRefresh> RefreshOf(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    std::string start(PrescanBytes, '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(file.gcount()));
    return PrescanMetaRefresh(start);
}

struct TNestedTable {
    const ThtmlTable* Table;
    const ThtmlTable* Outer; // null at the top
};

void CollectTables(const TCell& cell, const ThtmlTable* outer, std::vector<TNestedTable>& tables)
{
    for (const auto& block : cell) {
        const auto* table = dynamic_cast<const ThtmlTable*>(block.get());
        if (!table) {
            continue;
        }
        tables.push_back({ table, outer });
        CollectTables(table->CaptionCell.Blocks, table, tables);
        for (const auto& row : table->RowList) {
            for (const auto& cellObj : *row) {
                CollectTables(cellObj->Blocks, table, tables);
            }
        }
    }
}

// A block that fails its layout is dropped from its cell with everything in
// it, after its message; the tables dropped are those gone whose outer table
// stays. Nested too-wide tables make their outermost table fail, so that is
// the one reported.
std::vector<TPageError> LayOut(TSectionList& document, const TTagLines& tags)
{
    std::vector<TNestedTable> tables;
    CollectTables(document, nullptr, tables);
    std::unordered_map<const TSectionBase*, int64_t> lines;
    for (const TTagLine& tag : tags) {
        if (tag.Block) {
            lines.emplace(tag.Block, tag.Line);
        }
    }
    TMessageLog messages;
    TImageCanvas canvas;
    int16_t scrollWidth = 0;
    document.Layout(canvas, 0, LayoutWidth, scrollWidth);
    if (messages.Texts.empty()) {
        return {};
    }
    // Each drop follows its own message, in document order. The tables that
    // were dropped are only compared, never followed.
    const auto blocks = AllBlocks(document);
    std::vector<TPageError> dropped;
    auto message = messages.Texts.begin();
    for (const TNestedTable& nested : tables) {
        if (message != messages.Texts.end() && !blocks.contains(nested.Table)
            && (!nested.Outer || blocks.contains(nested.Outer))) {
            dropped.push_back({ lines[nested.Table], *message++ });
        }
    }
    return dropped;
}

} // namespace

TSitePage ReadSitePage(const std::string& fileName)
{
    TSitePage page;
    page.FileName = ExpandFileName(fileName);
    TPageInfo info;
    // The browser window's viewer, with pictures off: they are checked once
    // for the whole site, and no table depends on them. So the document never
    // asks for a file name, and needs no owner.
    TSectionList document(nullptr);
    TViewerDefaults::Apply(document);
    TAnchorList anchors;
    TTagLines tags;
    try {
        ReadHtmlFromFile(document, anchors, fileName, info, tags);
    } catch (const EParseError& error) {
        page.ReadingError = TPageError { error.Line, error.Message };
    } catch (const Exception& error) {
        // The file could not be read at all.
        page.ReadingError = TPageError { 1, error.Message };
    }
    page.BaseHref = info.PageBase;
    page.Refresh = RefreshOf(page.FileName);
    // What was read is laid out, as the viewer shows it.
    page.DroppedTables = LayOut(document, tags);
    const auto blocks = AllBlocks(document);
    for (const TAnchor& anchor : anchors) {
        if (blocks.contains(anchor.Block)) {
            page.AnchorKeys.insert(anchor.Name);
        }
    }
    std::erase_if(tags, [](const TTagLine& tag) { return tag.Block != nullptr; });
    page.References = std::move(tags);
    return page;
}
