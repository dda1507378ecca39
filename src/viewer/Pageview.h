#pragma once

// The viewer control: one HTML document read from a file or from memory, laid
// out at the control's width, scrolled, painted, its links followed, its
// visits listed and its pages printed.

#include "document/Htmlsubs.h"
#include "reader/AnchorList.h"
#include "reader/PageInfo.h"
#include "viewer/BusyScope.h"
#include "viewer/FolderListings.h"
#include "viewer/PageMargins.h"
#include "viewer/PrinterSurface.h"
#include "viewer/ThumbScrollBox.h"
#include "viewer/ViewerDefaults.h"

#include <QCursor>
#include <QWidget>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPrinter;
class RIRARAdevur;
class TDrawArea;

using THotSpotEvent = std::function<void(RIRARAdevur* sender, const std::string& src)>;
using THotSpotClickEvent
    = std::function<void(RIRARAdevur* sender, const std::string& src, bool& handled)>;
using TViewerNotifyEvent = std::function<void(RIRARAdevur* sender)>;

// A scroll place: the block index in the high 32 bits, the offset into the
// block in the low 32, so that the places of a page of any length come back.
using TPlaceMark = int64_t;

// One entry of the visited list: a file in the form of ShownFile and the
// PlaceMark it was left at.
struct TVisitedEntry {
    std::string FileName;
    TPlaceMark Mark = 0;
};

// The control: it owns the document and its anchor names, shows the document
// in its scroll box, whose drawing area uses document coordinates, and turns
// the page's link and image names into file names for the document.
class RIRARAdevur : public QWidget, public TDocumentOwner {
public:
    explicit RIRARAdevur(QWidget* parent = nullptr);
    ~RIRARAdevur() override;

    // Published properties, in their declared order.
    THotSpotEvent OnHotSpotCovered;
    THotSpotClickEvent OnHotSpotClick;
    const TGetBitmapEvent& OnBitmapRequest() const { return FOnBitmapRequest; }
    void SetOnBitmapRequest(TGetBitmapEvent handler);
    TViewerNotifyEvent OnHistoryChange;
    bool ViewImages() const;
    void SetViewImages(bool value);
    bool TabStop() const;
    void SetTabStop(bool value);
    TColor DefBackground() const { return FDefBackground; }
    void SetDefBackground(TColor value);
    TBorderStyle BorderStyle() const;
    void SetBorderStyle(TBorderStyle value);
    int16_t HistoryMaxCount = 0;
    const std::string& DefFontName() const { return FDefFontName; }
    void SetDefFontName(const std::string& value);
    int16_t DefFontSize() const { return FDefFontSize; }
    void SetDefFontSize(int16_t value);
    TColor DefFontColor() const { return FDefFontColor; }
    void SetDefFontColor(TColor value);
    TColor DefHotSpotColor() const { return FDefHotSpotColor; }
    void SetDefHotSpotColor(TColor value);

    // A file name, optionally followed by "#" and an anchor name: read, shown
    // and noted in the visited list. An empty name does nothing.
    void OpenFile(const std::string& fileName);
    // HTML text from memory; empties the visited list.
    void OpenText(const char* buffer, int32_t length);
    const std::string& ShownFile() const { return FShownFile; }
    const std::string& DocTitle() const { return FDocTitle; }
    // The scroll place, as TPlaceMark holds it.
    TPlaceMark PlaceMark() const;
    void SetPlaceMark(TPlaceMark mark);
    // Index 0 is the newest entry.
    const std::vector<TVisitedEntry>& VisitedList() const { return FVisitedList; }
    int16_t VisitedIndex() const { return FVisitedIndex; }
    void SetVisitedIndex(int16_t value);

    // Prints pages firstPage to lastPage (from 1) of a copy of the document,
    // black on white, on the printer as it is set up, or on any printer surface.
    void PrintPages(int16_t firstPage, int16_t lastPage, QPrinter& printer);
    void PrintPages(int16_t firstPage, int16_t lastPage, TPrinterSurface& printer);

    // Lays the document out again at the current width, keeping the place.
    void Relayout();
    // False for an empty name or one that the page lacks.
    bool ScrollToAnchor(std::string_view name);

    // The palette the control wants realised: the cube palette on 256-colour
    // screens, else none. Asking repaints the control.
    TPaletteRef GetPalette();

    // Virtual operations, in their order.
    virtual void AreaPaint(TCanvas& canvas);
    virtual void AreaMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void AreaMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    virtual void FollowLink();
    // A link or image name as a native file name, after the page's BASE or
    // relative to the folder of the shown file.
    std::string LinkTargetFile(const std::string& name) override;
    // Offers the press on FActiveLink to OnHotSpotClick; answers Handled.
    virtual bool AskLinkHandled();

    // The canvas that layout and hit tests measure on; tests give their own.
    void SetMeasureCanvas(std::unique_ptr<TCanvas> canvas);

    // The tallest page shown whole: a page whose height reaches the largest
    // coordinate is cut there with a warning.
    static constexpr TCoord MaxDocumentHeight = MaxCoord;

protected:
    static constexpr int LeftMargin = PageLeftMargin;

    // Paints the document from top to bottom (document Ys) on a canvas in
    // document coordinates.
    void PaintBand(TCanvas& canvas, TCoord top, TCoord bottom);

    void keyPressEvent(QKeyEvent* event) override;

    void ReadDocumentFile(const std::string& fileName);
    // Starts a fresh document with the viewer's defaults and reads the page
    // into it. What was read stays when reading fails: the error comes back,
    // to be raised once the page is shown.
    std::exception_ptr ReadPage(const std::function<void()>& read);
    void AfterParse(const TPageInfo& page);
    TCoord LayoutDocument();
    void ForgetDroppedAnchors();
    void NoteVisit(const std::string& fileName, TPlaceMark mark);
    void BackgroundChanged(TSectionList* sender);
    void Invalidate();
    TCanvas& MeasureCanvas();

    std::unique_ptr<TSectionList> FDocument;
    TAnchorList FAnchorNames;
    std::vector<TVisitedEntry> FVisitedList;
    int16_t FVisitedIndex = 0;
    std::string FShownFile;
    std::string FDocTitle;
    std::string FBaseHref;
    std::string FActiveLink;
    bool FLayingOut = false;
    TThumbScrollBox* FScroller;
    TDrawArea* FDrawArea;

private:
    enum class TFontChange { ColourOnly, Metrics };

    // A change of the default fonts: applied now, or after the running work.
    void FontsChanged(TFontChange change);
    // The scope of a load, a visited-list step or a layout.
    TBusyScope Busy();
    // Runs what was asked for while the viewer was busy.
    void RunPendingWork();
    void SchedulePendingWork();
    void PrintCopy(
        TSectionList& copy, int16_t firstPage, int16_t lastPage, TPrinterSurface& printer);

    TGetBitmapEvent FOnBitmapRequest;
    TColor FDefBackground = TViewerDefaults::Background;
    std::string FDefFontName;
    int16_t FDefFontSize = TViewerDefaults::FontSize;
    TColor FDefFontColor = TViewerDefaults::FontColor;
    TColor FDefHotSpotColor = TViewerDefaults::HotSpotColor;
    std::unique_ptr<TCanvas> FMeasureCanvas;
    // Read anew for every page shown, for the names of its links and pictures.
    TFolderListings FFolders;
    QCursor FLinkCursor;
    // A load, a visited-list step or a layout is running: no other starts.
    bool FBusy = false;
    bool FPendingFonts = false;
    bool FPendingLayout = false;
};
