#include "app/HeadlessViewer.h"

#include "reader/ParseError.h"
#include "surface/MessageBox.h"
#include "viewer/DrawArea.h"

#include <QScrollBar>

#include <algorithm>

namespace {

// The viewer cuts pages at this height.
constexpr int MaxPageHeight = 32767;

} // namespace

// Tall enough for any page, so that no vertical bar takes from the width; the
// room of a horizontal bar is kept below for pages wider than the client.
THeadlessViewer::THeadlessViewer(int clientWidth, bool showImages)
    : FClientWidth(clientWidth)
{
    setAttribute(Qt::WA_DontShowOnScreen);
    SetBorderStyle(TBorderStyle::bsNone);
    SetViewImages(showImages);
    resize(FClientWidth, MaxPageHeight + HorzBarHeight());
    show();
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

QImage THeadlessViewer::Picture()
{
    // A fresh page is laid out beside the room kept for the vertical bar; the
    // picture shows it at the whole client width.
    Relayout();
    const int height = std::max(1, FDrawArea->height());
    resize(FClientWidth, height + HorzBarHeight());
    return FScroller->viewport()
        ->grab(QRect(0, 0, FClientWidth, height))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int THeadlessViewer::HorzBarHeight() const
{
    return FScroller->horizontalScrollBar()->sizeHint().height();
}
