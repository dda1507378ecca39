#include "app/ProgramStart.h"

#include "app/BrowserPreview.h"
#include "app/Demounit.h"
#include "app/Mdiframe.h"
#include "images/ImageLibrary.h"
#include "images/Resources.h"
#include "surface/MessageBox.h"
#include "surface/Screen.h"
#include "surface/qt/QtMessageSink.h"
#include "surface/qt/QtScreen.h"
#include "surface/qt/SvgModuleRasterizer.h"

#include <QApplication>

int RunWindows(int argc, char** argv)
{
    QApplication application(argc, argv);
    TQtScreen screen;
    TQtMessageSink messages;
    TSvgModuleRasterizer svgRasterizer;
    SetScreen(&screen);
    SetSvgRasterizer(&svgRasterizer);
    SetMessageSink(&messages);
    InitLayoutEngine();
    InitImageLibrary();
    int result = 0;
    {
        // The frame is the main window: closing it ends the program, also
        // while the browser window is shown.
        application.setQuitOnLastWindowClosed(false);
        auto* frame = new TFrameForm;
        frame->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(frame, &QObject::destroyed, &application, &QApplication::quit);
        TForm1 browser(application.arguments().mid(1));
        TBrowserPreview preview(browser);
        frame->Browser = &preview;
        frame->show();
        // Each file in an editor; the first is also the browser window's.
        frame->OpenFiles(application.arguments().mid(1));
        result = application.exec();
    }
    DoneImageLibrary();
    DoneLayoutEngine();
    SetMessageSink(nullptr);
    SetSvgRasterizer(nullptr);
    SetScreen(nullptr);
    return result;
}
