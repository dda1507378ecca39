#pragma once

#include "markup/HtmlSymbol.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TSectionBase;

// A tag that a reading acted on and that names another file, or a table it
// built, with the source line of the tag's "<": what a tool needs to report
// on a page by line.
struct TTagLine {
    // hsA for its HREF, hsImg for its SRC, hsBody for its BACKGROUND, hsTable.
    THtmlSymbol Tag;
    int64_t Line;
    // The name as written; none for an IMG without SRC and for a table.
    std::optional<std::string> Name;
    // The table's block; it belongs to the document and may be dropped by its
    // layout.
    const TSectionBase* Block = nullptr;
};

// In reading order.
using TTagLines = std::vector<TTagLine>;
