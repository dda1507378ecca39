#include "viewer/Pageview.h"

#include "surface/MulDiv.h"
#include "viewer/QtPrinterSurface.h"

namespace {

// Printing maps one logical unit onto one screen pixel.
constexpr int ScreenPixelsPerInch = 96;

} // namespace

void RIRARAdevur::PrintPages(int16_t firstPage, int16_t lastPage, QPrinter& printer)
{
    TQtPrinterSurface surface(printer);
    PrintPages(firstPage, lastPage, surface);
}

void RIRARAdevur::PrintPages(int16_t firstPage, int16_t lastPage, TPrinterSurface& printer)
{
    if (FBusy) {
        return;
    }
    auto busy = Busy();
    TSectionList copy(*FDocument);
    copy.Printing = true;
    copy.SetFonts(FDefFontName, FDefFontSize, clBlack, clBlack, clWhite);
    copy.Background = clWhite;
    PrintCopy(copy, firstPage, lastPage, printer);
}

// Pages end at the top of the text line that crosses their bottom, so that no
// line is split; a line or picture taller than a page is cut where the page
// ends. Pages before firstPage are cut the same way but not drawn.
void RIRARAdevur::PrintCopy(
    TSectionList& copy, int16_t firstPage, int16_t lastPage, TPrinterSurface& printer)
{
    printer.BeginDoc();
    bool drawn = false;
    try {
        TCanvas& canvas = printer.Canvas();
        TMapping mapping;
        mapping.WindowExt = { ScreenPixelsPerInch, ScreenPixelsPerInch };
        mapping.ViewportExt = { canvas.PixelsPerInchX(), canvas.PixelsPerInchY() };
        canvas.SetMapping(mapping);
        const int32_t width
            = MulDiv(printer.PageWidth(), ScreenPixelsPerInch, canvas.PixelsPerInchX())
            - 2 * LeftMargin;
        const int32_t pageHeight
            = MulDiv(printer.PageHeight(), ScreenPixelsPerInch, canvas.PixelsPerInchY());
        if (width > 0 && pageHeight > 0) {
            int16_t scrollWidth = 0;
            copy.Layout(canvas, 0, Saturated16(width), scrollWidth);
        }
        bool done = width <= 0 || pageHeight <= 0;
        TCoord top = 0;
        for (int page = 1; page <= lastPage && !done; ++page) {
            TCoord bottom = CoordSum(int64_t { top } + pageHeight);
            TCoord lineTop = 0;
            int index = 0;
            if (copy.BlockAtLineTop(bottom, lineTop, index)) {
                copy.StopAtPageBottom = top < lineTop;
                if (copy.StopAtPageBottom) {
                    bottom = lineTop;
                }
            } else {
                done = true;
            }
            if (page >= firstPage) {
                // A new sheet only before a page that follows a drawn one:
                // none is left blank after the last.
                if (drawn) {
                    printer.NewPage();
                }
                mapping.WindowOrg = { 0, top };
                canvas.SetMapping(mapping);
                const TRect clip { LeftMargin, top, width, bottom };
                copy.Paint(canvas, clip, Saturated16(width), LeftMargin, 0);
                drawn = true;
            }
            top = bottom;
        }
    } catch (...) {
        printer.EndDoc();
        throw;
    }
    if (drawn) {
        printer.EndDoc();
    } else {
        printer.Abort();
    }
}
