#pragma once

#include "surface/Canvas.h"

// A print job on a printer: pages of a given size in printer dots, drawn on a
// canvas whose PixelsPerInchX/Y are the printer's dots per inch.
class TPrinterSurface {
public:
    virtual ~TPrinterSurface() = default;

    // Starts the job on its first page; the canvas is usable until EndDoc.
    virtual void BeginDoc() = 0;
    // Ends the page drawn so far and starts the next one.
    virtual void NewPage() = 0;
    // Ends the job: the pages drawn go to the printer.
    virtual void EndDoc() = 0;
    // Ends the job with nothing sent to the printer.
    virtual void Abort() = 0;

    virtual TCanvas& Canvas() = 0;
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
};
