#include "cli/HeadlessViewer.h"

#include "reader/ParseError.h"
#include "surface/MessageBox.h"

#include <QScrollBar>

namespace {

// The height of the window the viewer would be shown in.
constexpr int WindowHeight = 1024;

} // namespace

// No vertical bar takes from the width, however tall the page; the room of a
// horizontal bar is kept below for pages wider than the client.
THeadlessViewer::THeadlessViewer(int clientWidth, bool showImages)
{
    setAttribute(Qt::WA_DontShowOnScreen);
    SetBorderStyle(TBorderStyle::bsNone);
    SetViewImages(showImages);
    FScroller->SetVertBarHidden(true);
    resize(clientWidth, WindowHeight + HorzBarHeight());
    show();
    // Nothing is ever shown of the window, so the paints that reading would
    // let in are not made.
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

int THeadlessViewer::HorzBarHeight() const
{
    return FScroller->horizontalScrollBar()->sizeHint().height();
}
