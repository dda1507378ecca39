/*
 * Reads an HTML file into a document on construction and keeps a reading error, so that a caller
 * can dump what was built and then call RethrowError.
 */
#include "DumpedPage.h"

#include "reader/HtmlReader.h"
#include "surface/Color.h"
#include "viewer/LinkNames.h"
#include "viewer/ViewerDefaults.h"

#include <filesystem>
#include <system_error>

TDumpedPage::TDumpedPage(const std::string& fileName, int16_t fontSize, bool showImages)
    : Document(this)
{
    std::error_code ignored;
    FShownFile = std::filesystem::absolute(fileName, ignored).lexically_normal().string();
    Document.ShowImages = showImages;
    TViewerDefaults::Apply(Document, fontSize);
    try {
        ReadHtmlFromFile(Document, Anchors, fileName, Page);
    } catch (...) {
        // An exception leaving the constructor would destroy the members, and the partly built
        // document with them.
        Error = std::current_exception();
    }
}

std::string TDumpedPage::LinkTargetFile(const std::string& name)
{
    return LinkTargetFileName(name, Page.PageBase, FShownFile, FFolders);
}

void TDumpedPage::RethrowError() const
{
    if (Error) {
        std::rethrow_exception(Error);
    }
}
