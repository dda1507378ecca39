#pragma once

#include <string>

// What a reading leaves besides the blocks: the page's title and the HREF of
// its BASE, each at most 255 characters (UTF-16 units) in UTF-8, and the
// name of the encoding the page was read in.
struct TPageInfo {
    std::string PageTitle;
    std::string PageBase;
    std::string Encoding = "windows-1252";
};
