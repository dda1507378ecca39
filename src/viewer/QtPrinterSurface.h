#pragma once

#include "surface/qt/QtCanvas.h"
#include "viewer/PrinterSurface.h"

#include <QPainter>

#include <memory>

class QPrinter;

// A print job on a QPrinter: a printer of the Qt print system, or a PDF file.
// Page sizes are those of the printable area, in the printer's dots.
class TQtPrinterSurface : public TPrinterSurface {
public:
    explicit TQtPrinterSurface(QPrinter& printer);
    ~TQtPrinterSurface() override;

    // EInOutError when the printer or the file cannot be opened.
    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;

    TCanvas& Canvas() override { return *FCanvas; }
    int PageWidth() const override;
    int PageHeight() const override;

private:
    void ClipToPage();

    QPrinter& FPrinter;
    QPainter FPainter;
    std::unique_ptr<TQtCanvas> FCanvas;
};
