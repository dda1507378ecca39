/*
 * Loads a page from a file or from memory, lays it out and converts between scroll positions and
 * places in blocks. Both ways of loading hold a busy scope while ReadPage refills the document and
 * AfterParse lays it out and scrolls to the top. A reading error is carried along as an
 * exception_ptr and raised again once the part that was read has been laid out. Relayout shares
 * LayoutDocument and restores the view through a place mark.
 */
#include "viewer/Pageview.h"

#include "images/ImageLibrary.h"
#include "reader/HtmlReader.h"
#include "surface/AsciiCase.h"
#include "surface/BoundedString.h"
#include "surface/Exceptions.h"
#include "surface/MessageBox.h"
#include "surface/UnicodeText.h"
#include "viewer/DocumentBlocks.h"
#include "viewer/DrawArea.h"
#include "viewer/ImageCanvas.h"
#include "viewer/LocalFiles.h"
#include "viewer/WaitCursor.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>

namespace {

constexpr std::size_t MaxNameInMessage = 80;
// While a fresh document is laid out the vertical bar is shown, so that it is
// laid out for the width that is left beside the bar.
constexpr int LayoutReserve = 5000;

// Pictures read while a document is laid out let the application handle its
// events; painting meanwhile is held off through FLayingOut.
class TLayingOutScope {
public:
    explicit TLayingOutScope(bool& layingOut)
        : FLayingOut(layingOut)
    {
        FLayingOut = true;
        SetReadProgressHandler([] {
            QCoreApplication::processEvents();
            return !QCoreApplication::closingDown();
        });
    }
    // Runs when the layout throws as well; otherwise FLayingOut would stay set and AreaPaint would
    // draw nothing from then on.
    ~TLayingOutScope()
    {
        SetReadProgressHandler(nullptr);
        FLayingOut = false;
    }
    TLayingOutScope(const TLayingOutScope&) = delete;
    TLayingOutScope& operator=(const TLayingOutScope&) = delete;

private:
    bool& FLayingOut;
};

} // namespace

void RIRARAdevur::OpenFile(const std::string& fileName)
{
    // Events are handled during a layout, so a call can arrive here while another load is running;
    // it is dropped.
    if (fileName.empty() || FBusy) {
        return;
    }
    // Both are read now because the load replaces the shown file and the scroll position.
    const std::string left = FShownFile;
    const TPlaceMark mark = PlaceMark();
    {
        auto busy = Busy();
        ReadDocumentFile(fileName);
    }
    if (left != FShownFile) {
        NoteVisit(left, mark);
    }
}

void RIRARAdevur::ReadDocumentFile(const std::string& fileName)
{
    TWaitCursor hourglass;
    std::string name;
    std::string anchor;
    SplitAnchor(fileName, name, anchor);
    // Checked before ReadPage clears the document, so that a missing file leaves the old page on
    // show.
    if (!FileExists(name)) {
        throw EInOutError("Can't locate file: " + BoundedUtf8(name, MaxNameInMessage));
    }
    TPageInfo page;
    const std::exception_ptr error
        = ReadPage([&] { ReadHtmlFromFile(*FDocument, FAnchorNames, name, page); });
    // Must come before AfterParse: pictures are read during its layout, and LinkTargetFile
    // resolves their names against FShownFile.
    FShownFile = ExpandFileName(name);
    AfterParse(page);
    // AfterParse has scrolled to the top, and an empty or unknown anchor leaves the view there.
    ScrollToAnchor(anchor);
    FDrawArea->update();
    if (error) {
        std::rethrow_exception(error);
    }
}

void RIRARAdevur::OpenText(const char* buffer, int32_t length)
{
    if (FBusy) {
        return;
    }
    // A null buffer or a negative length is read as an empty page.
    const std::string_view text(buffer, buffer ? static_cast<std::size_t>(std::max(length, 0)) : 0);
    std::exception_ptr error;
    {
        auto busy = Busy();
        TPageInfo page;
        error = ReadPage([&] { ReadHtmlFromBuffer(*FDocument, FAnchorNames, text, page); });
        AfterParse(page);
        Invalidate();
    }
    FVisitedList.clear();
    FVisitedIndex = 0;
    if (OnHistoryChange) {
        OnHistoryChange(this);
    }
    FShownFile.clear();
    if (error) {
        std::rethrow_exception(error);
    }
}

std::exception_ptr RIRARAdevur::ReadPage(const std::function<void()>& read)
{
    FDocument->Clear();
    FFolders.Clear();
    FDocument->SetFonts(
        FDefFontName, FDefFontSize, FDefFontColor, FDefHotSpotColor, FDefBackground);
    // The old anchors point at blocks of the page that was just cleared.
    FAnchorNames.clear();
    try {
        read();
    } catch (...) {
        // What was read is shown before the error goes on.
        return std::current_exception();
    }
    return nullptr;
}

void RIRARAdevur::AfterParse(const TPageInfo& page)
{
    FDocTitle = page.PageTitle;
    FBaseHref = page.PageBase;
    // If the page turns out short, LayoutDocument hides the bar again, but the page keeps the
    // narrower width it was laid out for.
    FScroller->SetVertRange(FScroller->ClientHeight() + LayoutReserve);
    LayoutDocument();
    FScroller->SetVertPosition(0);
    FScroller->SetHorzPosition(0);
}

TCoord RIRARAdevur::LayoutDocument()
{
    const int clientWidth = FScroller->ClientWidth();
    // The clamp keeps the cast from wrapping; a window narrower than its two margins gives a width
    // of 0.
    const auto width = static_cast<int16_t>(std::clamp(clientWidth - 2 * LeftMargin, 0, 32767));
    int16_t scrollWidth = 0;
    TCoord height;
    {
        // The scope ends before the message box below, so that the page can be painted while the
        // box is open.
        TLayingOutScope layingOut(FLayingOut);
        height = FDocument->Layout(MeasureCanvas(), 0, width, scrollWidth);
        ForgetDroppedAnchors();
    }
    // Heights are summed up to the largest coordinate and held there.
    if (height >= MaxDocumentHeight) {
        height = MaxDocumentHeight;
        MessageDlg("HTML file too large, display truncated", TMsgDlgType::mtWarning, mbOK);
    }
    FScroller->SetVertRange(height);
    // ClientWidth is read again because SetVertRange may have shown or hidden the vertical bar.
    // Content that fits gets exactly the client width, which needs no horizontal bar.
    FScroller->SetHorzRange(std::max(scrollWidth + 2 * LeftMargin, FScroller->ClientWidth()));
    return height;
}

void RIRARAdevur::Relayout()
{
    if (FBusy) {
        // RunPendingWork does this layout once the running work has ended.
        FPendingLayout = true;
        return;
    }
    auto busy = Busy();
    // A pixel position would mean another spot after a change of width; block and offset stay with
    // the text.
    const TPlaceMark mark = PlaceMark();
    LayoutDocument();
    SetPlaceMark(mark);
}

TPlaceMark RIRARAdevur::PlaceMark() const
{
    const TCoord y = FScroller->VertPosition();
    TCoord top = 0;
    int index = 0;
    if (!FDocument->BlockAt(y, top, index)) {
        return 0;
    }
    // With y at 540 in block 3, whose top is 500, the mark is 3 in the high half and 40 in the
    // low. If that block later starts at 700, SetPlaceMark scrolls to 740. The cast to uint32_t
    // keeps the offset from spilling into the index.
    return static_cast<TPlaceMark>(
        (static_cast<uint64_t>(index) << 32) | static_cast<uint32_t>(y - top));
}

void RIRARAdevur::SetPlaceMark(TPlaceMark mark)
{
    const auto bits = static_cast<uint64_t>(mark);
    const auto index = static_cast<int64_t>(bits >> 32);
    // A mark for a block the page does not have is ignored and the view stays.
    if (index >= FDocument->Count()) {
        return;
    }
    // Summed in 64 bits, since block top and offset together could overflow an int before the
    // limit is applied.
    const int64_t y = int64_t { FDocument->TopOfBlock(static_cast<int>(index)) }
        + static_cast<int64_t>(bits & 0xFFFFFFFF);
    FScroller->SetVertPosition(static_cast<int>(std::min<int64_t>(y, MaxDocumentHeight)));
}

bool RIRARAdevur::ScrollToAnchor(std::string_view name)
{
    if (name.empty()) {
        return false;
    }
    if (name.front() == '#') {
        name.remove_prefix(1);
    }
    // Matching needs the names in FAnchorNames to be in upper case: "#top" is looked up as "TOP".
    // Of several equal names the first wins.
    const std::string key = AsciiUpperCase(name);
    const auto found = std::find_if(FAnchorNames.begin(), FAnchorNames.end(),
        [&key](const TAnchor& anchor) { return anchor.Name == key; });
    if (found == FAnchorNames.end()) {
        return false;
    }
    // BlockTop comes from the layout, so a fresh page must be laid out before this is called.
    FScroller->SetVertPosition(found->Block->BlockTop);
    FScroller->SetHorzPosition(0);
    return true;
}

// A block that fails its layout is dropped with everything in it; an anchor
// must never lead to a block that is gone.
void RIRARAdevur::ForgetDroppedAnchors()
{
    if (FAnchorNames.empty()) {
        return;
    }
    const auto blocks = AllBlocks(*FDocument);
    // Anchor pointers are only compared here, not followed, as their blocks may already be gone.
    std::erase_if(
        FAnchorNames, [&blocks](const TAnchor& anchor) { return !blocks.contains(anchor.Block); });
}

TCanvas& RIRARAdevur::MeasureCanvas()
{
    // Made on first use, so a canvas given through SetMeasureCanvas takes precedence; after a null
    // one, the next call makes a new image canvas.
    if (!FMeasureCanvas) {
        FMeasureCanvas = std::make_unique<TImageCanvas>();
    }
    return *FMeasureCanvas;
}
