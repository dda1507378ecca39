#include "images/SvgReader.h"
#include "surface/SvgRasterizer.h"
#include "surface/qt/svg/QtSvgRasterizer.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The reader with Qt Svg behind it, as the program has them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(*argc, *argv);
    static TQtSvgRasterizer rasterizer;
    SetSvgRasterizer(&rasterizer);
    // Qt's warnings about broken documents would fill the log.
    qSetMessagePattern("");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TBitmap picture = ReadSvgData({ data, size });
    if (picture.Assigned()
        && picture.Data()->Pixels.size()
            != static_cast<size_t>(picture.Width()) * static_cast<size_t>(picture.Height())) {
        __builtin_trap();
    }
    return 0;
}
