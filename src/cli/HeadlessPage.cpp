/*
 * Reads a page into a document, lays it out once for a fixed client width and then paints
 * horizontal slices of it into images. Load must come before PageHeight and PaintBand, since the
 * layout it runs sets the height and prepares what is painted. The background colour is kept
 * beside the document, updated by its change callback, for PaintBand to fill behind the page.
 */
#include "cli/HeadlessPage.h"

#include "reader/HtmlReader.h"
#include "reader/ParseError.h"
#include "surface/Exceptions.h"
#include "surface/MessageBox.h"
#include "surface/UnicodeText.h"
#include "surface/qt/QtCanvas.h"
#include "viewer/LinkNames.h"
#include "viewer/LocalFiles.h"
#include "viewer/PageBackground.h"
#include "viewer/PageMargins.h"
#include "viewer/ViewerDefaults.h"

#include <QPainter>

#include <algorithm>
#include <exception>
#include <new>

namespace {

constexpr std::size_t MaxNameInMessage = 80;

} // namespace

THeadlessPage::THeadlessPage(int clientWidth, bool showImages)
    : FClientWidth(clientWidth)
    , FDocument(this)
    , FBackground(TViewerDefaults::Background)
{
    FDocument.ShowImages = showImages;
    // The callback holds this object's address, which stays valid because copying is deleted.
    FDocument.OnBackgroundChange
        = [this](TSectionList* sender) { FBackground = sender->Background; };
    TViewerDefaults::Apply(FDocument);
}

bool THeadlessPage::Load(const std::string& fileName)
{
    std::string name;
    std::string anchor;
    SplitAnchor(fileName, name, anchor);
    if (!FileExists(name)) {
        throw EInOutError("Can't locate file: " + BoundedUtf8(name, MaxNameInMessage));
    }
    std::exception_ptr error;
    try {
        ReadHtmlFromFile(FDocument, FAnchors, name, FPage);
    } catch (...) {
        // What was read is laid out before the error goes on.
        error = std::current_exception();
    }
    FShownFile = ExpandFileName(name);
    LayOut();
    if (!error) {
        return true;
    }
    try {
        // Rethrown to sort it by type: a parse error becomes a message and false, while anything
        // else leaves Load, with the part read already laid out.
        std::rethrow_exception(error);
    } catch (const EParseError& parseError) {
        MessageDlg(parseError.what(), TMsgDlgType::mtError, mbOK);
    }
    return false;
}

void THeadlessPage::LayOut()
{
    // Both side margins come off the client width. A client narrower than the two gives 0 instead
    // of a negative width, and 32767 is the most an int16_t holds.
    const auto width
        = static_cast<int16_t>(std::clamp(FClientWidth - 2 * PageLeftMargin, 0, 32767));
    int16_t scrollWidth = 0;
    FHeight = FDocument.Layout(FMeasureCanvas, 0, width, scrollWidth);
    // Heights are summed up to the largest coordinate and held there.
    if (FHeight >= MaxCoord) {
        FHeight = MaxCoord;
        MessageDlg("HTML file too large, display truncated", TMsgDlgType::mtWarning, mbOK);
    }
}

// The band gets the background as the viewer's scroll box paints it behind
// the page, and then the page, moved up by the band's top.
void THeadlessPage::PaintBand(QImage& band, int top)
{
    const int bandHeight = band.height();
    QPainter painter(&band);
    painter.setClipRect(0, 0, FClientWidth, bandHeight);
    {
        TQtCanvas canvas(painter);
        PaintPageBackground(canvas, &FDocument, FBackground, top, FClientWidth, bandHeight);
    }
    painter.translate(0, -top);
    // The clip is now in page coordinates: with top 400 and a band of 200 rows, page row 450 lands
    // on band row 50, and rows outside 400 to 599 are dropped.
    painter.setClipRect(0, top, FClientWidth, bandHeight);
    TQtCanvas canvas(painter);
    const TRect bandRect { PageLeftMargin, top, FClientWidth - 2 * PageLeftMargin,
        top + bandHeight };
    FDocument.Paint(canvas, bandRect, ScreenClipWidth, PageLeftMargin, 0);
}

std::string THeadlessPage::LinkTargetFile(const std::string& name)
{
    return LinkTargetFileName(name, FPage.PageBase, FShownFile, FFolders);
}
