#pragma once

#include "viewer/Pageview.h"

#include <QImage>

#include <string>

// The browser window's viewer off screen: no border, pictures shown unless
// switched off, a client width of its own. It never appears on a screen.
class THeadlessViewer : public RIRARAdevur {
public:
    THeadlessViewer(int clientWidth, bool showImages);

    // Reads the page. A missing file throws; after a reading error the part
    // read stays, the error is shown as a message and the answer is false.
    bool Load(const std::string& fileName);
    // The height of the laid-out page, as the viewer shows it.
    TCoord PageHeight() const;
    // The laid-out page at the client width, background included, from its
    // top down to at most maxHeight rows, drawn band by band.
    QImage Picture(int maxHeight);

private:
    int HorzBarHeight() const;

    int FClientWidth;
};
