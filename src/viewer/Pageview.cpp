/*
 * Builds the viewer control and handles its default fonts and colours, its scrolling keys and work
 * put off while it is busy. The constructor ties scroll box, drawing area and document together
 * with callbacks that capture this, and the destructor takes them off again. Changes of font
 * defaults pass through FontsChanged, which applies them at once or, while FBusy is set, only
 * records them in the pending flags. The end of a busy scope then queues RunPendingWork, which
 * refreshes the fonts before it lays the page out.
 */
#include "viewer/Pageview.h"

#include "images/ImageLibrary.h"
#include "surface/AsciiCase.h"
#include "surface/BoundedString.h"
#include "viewer/DrawArea.h"
#include "viewer/LinkCursor.h"
#include "viewer/ViewerDefaults.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int InitialSize = 150;
constexpr int VertIncrement = 18;
constexpr std::size_t MaxDefFontName = 31;
constexpr int16_t MinFontSize = 6;

} // namespace

RIRARAdevur::RIRARAdevur(QWidget* parent)
    : QWidget(parent)
    , FLinkCursor(LinkCursorShape())
{
    resize(InitialSize, InitialSize);
    setFocusPolicy(Qt::NoFocus);

    FScroller = new TThumbScrollBox(this);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(FScroller);
    FScroller->SetVertIncrement(VertIncrement);

    FDrawArea = new TDrawArea;
    FScroller->SetContent(FDrawArea);

    // Bound through the virtual operations, so that a descendant's own are used.
    FDrawArea->OnPaint = [this](TCanvas& canvas) { AreaPaint(canvas); };
    FDrawArea->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                 int y) { AreaMouseDown(button, shift, x, y); };
    FDrawArea->OnMouseMove
        = [this](Qt::KeyboardModifiers shift, int x, int y) { AreaMouseMove(shift, x, y); };
    FScroller->OnResize = [this] { Relayout(); };

    FDocument = std::make_unique<TSectionList>(this);
    FDocument->OnBackgroundChange = [this](TSectionList* sender) { BackgroundChanged(sender); };
    FScroller->SetDocument(FDocument.get());

    // The setters come last because they write into FDocument and FScroller, which must exist by
    // then. While the document has no blocks, FontsChanged refreshes the fonts without a layout.
    SetDefBackground(TViewerDefaults::Background);
    SetDefFontColor(TViewerDefaults::FontColor);
    SetDefHotSpotColor(TViewerDefaults::HotSpotColor);
    SetDefFontSize(TViewerDefaults::FontSize);
    SetDefFontName(TViewerDefaults::FontName);
}

// QWidget deletes the child widgets in its own destructor, which runs after the members of this
// class, FDocument among them, are destroyed.
RIRARAdevur::~RIRARAdevur()
{
    // The children outlive the document by a moment; they must not reach it.
    FScroller->OnResize = nullptr;
    FScroller->SetDocument(nullptr);
    FDrawArea->OnPaint = nullptr;
    FDrawArea->OnMouseDown = nullptr;
    FDrawArea->OnMouseMove = nullptr;
}

void RIRARAdevur::SetOnBitmapRequest(TGetBitmapEvent handler)
{
    // The copy comes before the move; in the other order the getter would return an emptied
    // handler.
    FOnBitmapRequest = handler;
    FDocument->OnBitmapRequest = std::move(handler);
}

bool RIRARAdevur::ViewImages() const
{
    return FDocument->ShowImages;
}

void RIRARAdevur::SetViewImages(bool value)
{
    if (value == FDocument->ShowImages) {
        return;
    }
    FDocument->ShowImages = value;
    // Pictures take up room in the page, so switching them needs a new layout and not just a
    // repaint.
    Relayout();
    Invalidate();
}

bool RIRARAdevur::TabStop() const
{
    return focusPolicy() != Qt::NoFocus;
}

void RIRARAdevur::SetTabStop(bool value)
{
    // Even with NoFocus a mouse press brings the keyboard here, because AreaMouseDown calls
    // setFocus itself.
    setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
}

void RIRARAdevur::SetDefBackground(TColor value)
{
    FDefBackground = value;
    FDocument->Background = value;
    FScroller->SetColor(value);
    Invalidate();
}

TBorderStyle RIRARAdevur::BorderStyle() const
{
    return FScroller->BorderStyle();
}

void RIRARAdevur::SetBorderStyle(TBorderStyle value)
{
    if (value != FScroller->BorderStyle()) {
        FScroller->SetBorderStyle(value);
        Invalidate();
    }
}

void RIRARAdevur::SetDefFontName(const std::string& value)
{
    // The name is bounded before the comparison, so that it is compared in the form in which it
    // would be stored. ASCII case is ignored: "ARIAL" after "Arial" changes nothing, not even the
    // stored spelling.
    const std::string name = Bounded(value, MaxDefFontName);
    if (AsciiUpperCase(name) == AsciiUpperCase(FDocument->FontName)) {
        return;
    }
    FDefFontName = name;
    FDocument->FontName = name;
    FontsChanged(TFontChange::Metrics);
    Invalidate();
}

void RIRARAdevur::SetDefFontSize(int16_t value)
{
    // Sizes below the minimum are raised to it, so 4 or a negative size becomes 6; there is no
    // upper limit.
    FDefFontSize = std::max(value, MinFontSize);
    FDocument->FontSize = FDefFontSize;
    FontsChanged(TFontChange::Metrics);
    Invalidate();
}

void RIRARAdevur::SetDefFontColor(TColor value)
{
    FDefFontColor = value;
    FDocument->FontColor = value;
    FontsChanged(TFontChange::ColourOnly);
    Invalidate();
}

void RIRARAdevur::SetDefHotSpotColor(TColor value)
{
    FDefHotSpotColor = value;
    FDocument->HotSpotColor = value;
    FontsChanged(TFontChange::ColourOnly);
    Invalidate();
}

void RIRARAdevur::BackgroundChanged(TSectionList* sender)
{
    // The scroll box keeps its own copy of the colour, which would go stale without this.
    FScroller->SetColor(sender->Background);
}

TPaletteRef RIRARAdevur::GetPalette()
{
    TPaletteRef palette = CubePalette;
    Invalidate();
    return palette;
}

void RIRARAdevur::SetMeasureCanvas(std::unique_ptr<TCanvas> canvas)
{
    FMeasureCanvas = std::move(canvas);
}

void RIRARAdevur::keyPressEvent(QKeyEvent* event)
{
    const int vert = FScroller->VertPosition();
    const int horz = FScroller->HorzPosition();
    switch (event->key()) {
    case Qt::Key_PageUp:
        FScroller->SetVertPosition(std::max(0, vert - FScroller->ClientHeight()));
        break;
    case Qt::Key_PageDown:
        // VertRange is the whole extent of the content, not the last position; the scroll bar does
        // the final limiting. With a range of 1000 and a client height of 300, Page Down at 600
        // asks for 900 and the bar stops at 700. End relies on the same limit.
        FScroller->SetVertPosition(
            std::min(FScroller->VertRange(), vert + FScroller->ClientHeight()));
        break;
    case Qt::Key_End:
        FScroller->SetVertPosition(FScroller->VertRange());
        break;
    case Qt::Key_Home:
        FScroller->SetVertPosition(0);
        break;
    case Qt::Key_Up:
        FScroller->SetVertPosition(std::max(0, vert - FScroller->VertIncrement()));
        break;
    case Qt::Key_Down:
        FScroller->SetVertPosition(
            std::min(FScroller->VertRange(), vert + FScroller->VertIncrement()));
        break;
    case Qt::Key_Left:
        FScroller->SetHorzPosition(std::max(0, horz - FScroller->HorzIncrement()));
        break;
    case Qt::Key_Right:
        FScroller->SetHorzPosition(
            std::min(FScroller->HorzRange(), horz + FScroller->HorzIncrement()));
        break;
    default:
        QWidget::keyPressEvent(event);
        // Leaves before accept, so that the base class decides whether the key goes on to the
        // parent.
        return;
    }
    event->accept();
}

void RIRARAdevur::Invalidate()
{
    update();
    FScroller->viewport()->update();
}

void RIRARAdevur::FontsChanged(TFontChange change)
{
    if (FBusy) {
        // Fonts must not change under a layout that is running.
        FPendingFonts = true;
        // The flag is only ever added to here: a colour change after a size change must not cancel
        // the layout that the size change asked for.
        FPendingLayout = FPendingLayout || change == TFontChange::Metrics;
        return;
    }
    // Colours move nothing and an empty document has nothing to place, so refreshed fonts are
    // enough.
    if (change != TFontChange::Metrics || FDocument->Count() == 0) {
        FDocument->RefreshFonts();
        return;
    }
    // The place is read before the blocks take their new heights, or it
    // would name a different spot of the page.
    auto busy = Busy();
    const TPlaceMark mark = PlaceMark();
    FDocument->RefreshFonts();
    LayoutDocument();
    SetPlaceMark(mark);
}

// The caller must hold the result in a named local; a discarded scope would end at once.
TBusyScope RIRARAdevur::Busy()
{
    return TBusyScope(FBusy, [this] { SchedulePendingWork(); });
}

void RIRARAdevur::SchedulePendingWork()
{
    if (FPendingFonts || FPendingLayout) {
        // Queued, so that the work starts from the event loop after the current call chain has
        // unwound, not inside the end of the scope. Qt drops the call if this object is destroyed
        // first.
        QMetaObject::invokeMethod(
            this, [this] { RunPendingWork(); }, Qt::QueuedConnection);
    }
}

void RIRARAdevur::RunPendingWork()
{
    if (FBusy) {
        return; // the work running now schedules it again when it ends
    }
    // Both flags are taken and cleared before the work, so that a request made during it is kept
    // for another run. If several runs were queued, the later ones find nothing set and merely
    // repaint.
    const bool fonts = std::exchange(FPendingFonts, false);
    const bool layout = std::exchange(FPendingLayout, false);
    if (fonts) {
        FDocument->RefreshFonts();
    }
    if (layout) {
        Relayout();
    }
    Invalidate();
}
