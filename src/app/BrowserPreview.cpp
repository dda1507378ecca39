/*
 * Brings the browser window forward, then opens the page in its viewer and updates title and
 * buttons from the result; an error from the viewer skips those updates and leaves the window in
 * front.
 */
#include "app/BrowserPreview.h"

#include "app/Demounit.h"
#include "viewer/Pageview.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

void TBrowserPreview::ShowPage(const QString& fileName)
{
    FForm.show();
    FForm.raise();
    FForm.activateWindow();
    FForm.OpenDialog.InitialDir
        = fileName.isEmpty() ? QString() : QFileInfo(fileName).absolutePath();
    FForm.Viewer->OpenFile(QFile::encodeName(fileName).toStdString());
    FForm.ShowTitle();
    const bool shown = !FForm.Viewer->ShownFile().empty();
    FForm.Reload->setEnabled(shown);
    FForm.Print1->setEnabled(shown);
}
