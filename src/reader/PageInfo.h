#pragma once

#include <string>

// What a reading leaves besides the blocks: the page's title and the HREF of
// its BASE, each at most 255 characters.
struct TPageInfo {
    std::string PageTitle;
    std::string PageBase;
};
