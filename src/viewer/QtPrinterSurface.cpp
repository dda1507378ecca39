#include "viewer/QtPrinterSurface.h"

#include "surface/Exceptions.h"

#include <QFile>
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
    ClipToPage();
    FCanvas = std::make_unique<TQtCanvas>(FPainter);
}

void TQtPrinterSurface::NewPage()
{
    if (!FPrinter.newPage()) {
        throw EInOutError("Printing stopped");
    }
    ClipToPage();
}

// Paper clips to what can be printed; a PDF page does not, and lines of the
// pages before and after would show in its margins.
void TQtPrinterSurface::ClipToPage()
{
    const QTransform mapping = FPainter.worldTransform();
    FPainter.resetTransform();
    FPainter.setClipRect(QRect(0, 0, FPrinter.width(), FPrinter.height()));
    FPainter.setWorldTransform(mapping);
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
    // A PDF file is written as soon as the job begins; one of an aborted job
    // would be a blank sheet.
    if (FPrinter.outputFormat() == QPrinter::PdfFormat && !FPrinter.outputFileName().isEmpty()) {
        QFile::remove(FPrinter.outputFileName());
    }
}

int TQtPrinterSurface::PageWidth() const
{
    return FPrinter.width();
}

int TQtPrinterSurface::PageHeight() const
{
    return FPrinter.height();
}
