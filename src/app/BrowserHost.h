#pragma once

#include <QString>

// What an editor's preview needs of the browser window.
class TBrowserHost {
public:
    virtual ~TBrowserHost() = default;
    // Shows the window in front with the page: its open dialog starts in the
    // page's folder, its caption becomes the page's title, Refresh and Print
    // are enabled exactly when a page is shown. An empty name opens nothing.
    // The viewer's errors pass on to the caller.
    virtual void ShowPage(const QString& fileName) = 0;
};
