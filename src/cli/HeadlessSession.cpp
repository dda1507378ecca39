#include "cli/HeadlessSession.h"

#include "images/ImageLibrary.h"
#include "images/Resources.h"
#include "surface/Screen.h"

#include <cstdio>

namespace {

// Before the application object exists. The offscreen platform is taken also
// when a display is there, so that a page gives the same picture everywhere;
// a platform asked for by QT_QPA_PLATFORM is kept.
int& ChooseOffscreenPlatform(int& argc)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return argc;
}

// Qt's notes about the platform (no runtime folder, window hints the offscreen
// platform ignores) are not the page's: only its real errors are let through.
void QuietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

} // namespace

std::unique_ptr<QGuiApplication> MakeGuiApplication(int& argc, char** argv)
{
    return std::make_unique<QGuiApplication>(argc, argv);
}

THeadlessSession::THeadlessSession(int& argc, char** argv, TApplicationMaker makeApplication)
    : FPreviousHandler(qInstallMessageHandler(QuietQtMessages))
    , FApplication(makeApplication(ChooseOffscreenPlatform(argc), argv))
{
    SetScreen(&FScreen);
    SetSvgRasterizer(&FSvgRasterizer);
    InitLayoutEngine();
    InitImageLibrary();
    FFontConfig.Wait();
}

THeadlessSession::~THeadlessSession()
{
    DoneImageLibrary();
    DoneLayoutEngine();
    SetSvgRasterizer(nullptr);
    SetScreen(nullptr);
    qInstallMessageHandler(FPreviousHandler);
}
