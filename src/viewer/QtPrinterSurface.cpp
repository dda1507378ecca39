#include "viewer/QtPrinterSurface.h"

#include "surface/Exceptions.h"

#include <QPrinter>

TQtPrinterSurface::TQtPrinterSurface(QPrinter& printer)
    : FPrinter(printer)
{
}

TQtPrinterSurface::~TQtPrinterSurface()
{
    FCanvas.reset();
    if (FPainter.isActive()) {
        FPainter.end();
    }
}

void TQtPrinterSurface::BeginDoc()
{
    if (!FPainter.begin(&FPrinter)) {
        const QString target = FPrinter.outputFileName().isEmpty() ? FPrinter.printerName()
                                                                   : FPrinter.outputFileName();
        throw EInOutError("Cannot print to " + target.toStdString());
    }
    FCanvas = std::make_unique<TQtCanvas>(FPainter);
}

void TQtPrinterSurface::NewPage()
{
    if (!FPrinter.newPage()) {
        throw EInOutError("The printer stopped");
    }
}

void TQtPrinterSurface::EndDoc()
{
    FCanvas.reset();
    FPainter.end();
}

void TQtPrinterSurface::Abort()
{
    FCanvas.reset();
    FPrinter.abort();
    FPainter.end();
}

int TQtPrinterSurface::PageWidth() const
{
    return FPrinter.width();
}

int TQtPrinterSurface::PageHeight() const
{
    return FPrinter.height();
}
