#pragma once

#include "viewer/Pageview.h"

#include <string>

// The browser window's viewer off screen: no border, pictures shown unless
// switched off, a client width of its own. It never appears on a screen.
class THeadlessViewer : public RIRARAdevur {
public:
    THeadlessViewer(int clientWidth, bool showImages);

    // Reads the page. A missing file throws; after a reading error the part
    // read stays, the error is shown as a message and the answer is false.
    bool Load(const std::string& fileName);

private:
    int HorzBarHeight() const;
};
