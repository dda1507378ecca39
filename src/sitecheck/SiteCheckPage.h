#pragma once

#include "reader/MetaPrescan.h"
#include "reader/TagLines.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

// Something the viewer would say about a page while showing it, at a source
// line: a reading error, or a table that its layout drops.
struct TPageError {
    int64_t Line;
    std::string Message;
};

// A page as the browser window's viewer reads and lays it out, with what a
// check needs of it once the document is gone.
struct TSitePage {
    // As the viewer's ShownFile: the full path, in the path's own case.
    std::string FileName;
    std::string BaseHref;
    // The links, pictures and backgrounds, in reading order; no tables.
    TTagLines References;
    // Where a META refresh in the page's first bytes sends the browser.
    std::optional<TMetaRefresh> Refresh;
    // The anchor names that ScrollToAnchor finds, those of dropped blocks gone.
    std::unordered_set<std::string> AnchorKeys;
    // The reader stopped early, as with a comment left open.
    std::optional<TPageError> ReadingError;
    // The tables the layout drops, with their messages.
    std::vector<TPageError> DroppedTables;
};

// Reads and lays out the page with the screen installed. Message boxes of the
// layout are taken as the page's errors and not shown.
TSitePage ReadSitePage(const std::string& fileName);
