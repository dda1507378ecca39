#pragma once

#include "app/BrowserHost.h"

class TForm1;

// The browser window as the editors' preview.
class TBrowserPreview : public TBrowserHost {
public:
    explicit TBrowserPreview(TForm1& form)
        : FForm(form)
    {
    }
    void ShowPage(const QString& fileName) override;

private:
    TForm1& FForm;
};
