#pragma once

#include "document/DocumentOwner.h"
#include "document/SectionList.h"
#include "reader/AnchorList.h"
#include "reader/PageInfo.h"
#include "viewer/FolderListings.h"

#include <exception>
#include <string>

// A page read as the browser window's viewer reads it: "Times New Roman" at
// the default size, button-text colour, blue links, the button-face
// background, and picture names found from the page's BASE or its folder.
class TDumpedPage : public TDocumentOwner {
public:
    // Reads the file. A reading error is kept in Error: the document holds
    // what was built before it.
    TDumpedPage(const std::string& fileName, int16_t fontSize, bool showImages);
    TDumpedPage(const TDumpedPage&) = delete;
    TDumpedPage& operator=(const TDumpedPage&) = delete;

    std::string LinkTargetFile(const std::string& name) override;

    // Passes the reading error on, if there was one.
    void RethrowError() const;

    TSectionList Document;
    TAnchorList Anchors;
    TPageInfo Page;
    std::exception_ptr Error;

private:
    std::string FShownFile;
    TFolderListings FFolders;
};
