#pragma once

#include "document/DocumentOwner.h"
#include "document/SectionList.h"
#include "reader/AnchorList.h"
#include "reader/PageInfo.h"
#include "viewer/FolderListings.h"
#include "viewer/ImageCanvas.h"

#include <QImage>

#include <string>

// A page read, laid out and painted as the browser window's viewer shows it
// at a client width, straight from the document, without any window: no
// border, no vertical bar taking from the width however tall the page, the
// viewer's defaults, pictures shown unless switched off.
class THeadlessPage : public TDocumentOwner {
public:
    THeadlessPage(int clientWidth, bool showImages);
    THeadlessPage(const THeadlessPage&) = delete;
    THeadlessPage& operator=(const THeadlessPage&) = delete;

    // Reads and lays out the page. A missing file throws; after a reading
    // error the part read stays, the error is shown as a message and the
    // answer is false.
    bool Load(const std::string& fileName);
    // The height of the laid-out page, as the viewer shows it.
    TCoord PageHeight() const { return FHeight; }
    // Rows top .. top + band.height() - 1 of the laid-out page at the client
    // width, background included, into band, as a window showing them paints.
    void PaintBand(QImage& band, int top);

    std::string LinkTargetFile(const std::string& name) override;

private:
    void LayOut();

    int FClientWidth;
    TSectionList FDocument;
    TAnchorList FAnchors;
    TPageInfo FPage;
    std::string FShownFile;
    TFolderListings FFolders;
    // What the viewer's scroll box fills the page's background with.
    TColor FBackground;
    TImageCanvas FMeasureCanvas;
    TCoord FHeight = 0;
};
