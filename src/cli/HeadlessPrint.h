#pragma once

#include "cli/CommandLine.h"
#include "viewer/PrinterSurface.h"

#include <QPageSize>

#include <string>
#include <vector>

class QPrinter;

// --print: the page printed by the viewer into a PDF file (--output), all
// pages or --pages A-B, on A4 or --paper letter. It makes its own session,
// with the widget application the viewer needs.
int RunPrint(
    int& argc, char** argv, const std::vector<std::string>& files, const TCommandLine& commandLine);

// A printer that writes a PDF file on paper of that size.
void SetUpPdfPrinter(QPrinter& printer, QPageSize::PageSizeId paper, const QString& fileName);

// Passes a print job on and counts the pages that reach the printer.
class TPageCounter : public TPrinterSurface {
public:
    explicit TPageCounter(TPrinterSurface& printer)
        : FPrinter(printer)
    {
    }

    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    TCanvas& Canvas() override { return FPrinter.Canvas(); }
    int PageWidth() const override { return FPrinter.PageWidth(); }
    int PageHeight() const override { return FPrinter.PageHeight(); }

    // 0 after a job that was aborted.
    int Pages() const { return FPages; }

private:
    TPrinterSurface& FPrinter;
    int FPages = 0;
};
