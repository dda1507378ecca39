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

// Pictures are drawn this many rows at a time, as a window of this height
// would draw them.
constexpr int BandHeight = 1024;
constexpr std::size_t MaxNameInMessage = 80;

} // namespace

THeadlessPage::THeadlessPage(int clientWidth, bool showImages)
    : FClientWidth(clientWidth)
    , FDocument(this)
    , FBackground(TViewerDefaults::Background)
{
    FDocument.ShowImages = showImages;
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
        std::rethrow_exception(error);
    } catch (const EParseError& parseError) {
        MessageDlg(parseError.what(), TMsgDlgType::mtError, mbOK);
    }
    return false;
}

void THeadlessPage::LayOut()
{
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

// Each band gets the background as the viewer's scroll box paints it behind
// the page and then the page, straight into the picture.
QImage THeadlessPage::Picture(int maxHeight)
{
    const int height = std::clamp(FHeight, 1, std::max(1, maxHeight));
    QImage picture(FClientWidth, height, QImage::Format_RGB32);
    if (picture.isNull()) {
        throw std::bad_alloc();
    }
    QPainter painter(&picture);
    for (int top = 0; top < height; top += BandHeight) {
        const int bandHeight = std::min(BandHeight, height - top);
        painter.setClipRect(0, top, FClientWidth, bandHeight);
        painter.save();
        painter.translate(0, top);
        {
            TQtCanvas canvas(painter);
            PaintPageBackground(canvas, &FDocument, FBackground, top, FClientWidth, bandHeight);
        }
        painter.restore();
        TQtCanvas canvas(painter);
        const TRect band { PageLeftMargin, top, FClientWidth - 2 * PageLeftMargin,
            top + bandHeight };
        FDocument.Paint(canvas, band, ScreenClipWidth, PageLeftMargin, 0);
    }
    return picture;
}

std::string THeadlessPage::LinkTargetFile(const std::string& name)
{
    return LinkTargetFileName(name, FPage.PageBase, FShownFile, FFolders);
}
