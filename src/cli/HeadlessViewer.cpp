#include "cli/HeadlessViewer.h"

#include "reader/ParseError.h"
#include "surface/MessageBox.h"
#include "surface/qt/QtCanvas.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <new>

namespace {

// Pictures are drawn this many rows at a time, as a window of this height
// would draw them.
constexpr int BandHeight = 1024;

} // namespace

// No vertical bar takes from the width, however tall the page; the room of a
// horizontal bar is kept below for pages wider than the client.
THeadlessViewer::THeadlessViewer(int clientWidth, bool showImages)
    : FClientWidth(clientWidth)
{
    setAttribute(Qt::WA_DontShowOnScreen);
    SetBorderStyle(TBorderStyle::bsNone);
    SetViewImages(showImages);
    FScroller->SetVertBarHidden(true);
    resize(FClientWidth, BandHeight + HorzBarHeight());
    show();
    // Nothing is ever shown of the window: the pictures are drawn by
    // Picture, so the paints that reading would let in are not made.
    setUpdatesEnabled(false);
}

bool THeadlessViewer::Load(const std::string& fileName)
{
    try {
        OpenFile(fileName);
    } catch (const EParseError& error) {
        MessageDlg(error.what(), TMsgDlgType::mtError, mbOK);
        return false;
    }
    return true;
}

TCoord THeadlessViewer::PageHeight() const
{
    return FScroller->VertRange();
}

// Each band gets the background as the scroll box paints it behind the page
// and then the page, straight into the picture: no window as tall as the
// page is ever drawn.
QImage THeadlessViewer::Picture(int maxHeight)
{
    const int height = std::clamp(PageHeight(), 1, std::max(1, maxHeight));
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
            FScroller->EraseBackground(canvas, top, FClientWidth, bandHeight);
        }
        painter.restore();
        TQtCanvas canvas(painter);
        PaintBand(canvas, top, top + bandHeight);
    }
    return picture;
}

int THeadlessViewer::HorzBarHeight() const
{
    return FScroller->horizontalScrollBar()->sizeHint().height();
}
