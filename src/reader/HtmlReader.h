#pragma once

#include "document/SectionList.h"
#include "reader/AnchorList.h"
#include "reader/PageInfo.h"
#include "reader/TagLines.h"

#include <string>
#include <string_view>

// Read a page into `document`, which must be empty and carry its defaults,
// and its anchors into `anchors`. `page` holds what was read of the title and
// base even when reading fails; the document then keeps every block built so
// far and the error (EParseError, EInOutError) passes on.
void ReadHtmlFromFile(
    TSectionList& document, TAnchorList& anchors, const std::string& fileName, TPageInfo& page);
// The same, noting in `tagLines` the tags that name files and the tables,
// with their source lines.
void ReadHtmlFromFile(TSectionList& document, TAnchorList& anchors, const std::string& fileName,
    TPageInfo& page, TTagLines& tagLines);
void ReadHtmlFromBuffer(
    TSectionList& document, TAnchorList& anchors, std::string_view text, TPageInfo& page);
