/*
 * Sends the open, print and modal dialogs through one replaceable sink, which shows Qt's own
 * dialogs by default. The dialog objects carry settings in and results out: their fields are
 * written only after the user confirms. The sink is shared by the whole process and not owned, so
 * an installed one must live until it is replaced.
 */
#include "app/CommonDialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

class TQtDialogs : public TDialogSink {
public:
    bool ExecuteOpen(TOpenDialog& dialog, QWidget* parent) override
    {
        QFileDialog files(parent, QString(), dialog.InitialDir, QtNameFilter(dialog.Filter));
        files.setAcceptMode(QFileDialog::AcceptOpen);
        files.setFileMode(QFileDialog::ExistingFile);
        files.setDefaultSuffix(dialog.DefaultExt);
        if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) {
            return false;
        }
        dialog.FileName = files.selectedFiles().constFirst();
        return true;
    }

    bool ExecutePrint(TPrintDialog& dialog, QPrinter& printer, QWidget* parent) override
    {
        QPrintDialog print(&printer, parent);
        print.setOption(QAbstractPrintDialog::PrintPageRange, true);
        print.setMinMax(dialog.MinPage, dialog.MaxPage);
        // The dialog works on this printer, so the range is put there before exec and read back
        // from it afterwards.
        printer.setFromTo(dialog.FromPage, dialog.ToPage);
        if (print.exec() != QDialog::Accepted) {
            return false;
        }
        // Any answer other than a page range counts as all pages.
        dialog.PrintRange = print.printRange() == QAbstractPrintDialog::PageRange
            ? TPrintRange::prPageNums
            : TPrintRange::prAllPages;
        dialog.FromPage = printer.fromPage();
        dialog.ToPage = printer.toPage();
        return true;
    }

    int ShowModal(QDialog& dialog) override { return dialog.exec(); }
};

TQtDialogs QtDialogs;
// Never null, so the calls below need no check.
TDialogSink* Sink = &QtDialogs;

} // namespace

bool TOpenDialog::Execute(QWidget* parent)
{
    return Sink->ExecuteOpen(*this, parent);
}

bool TPrintDialog::Execute(QPrinter& printer, QWidget* parent)
{
    return Sink->ExecutePrint(*this, printer, parent);
}

TDialogSink* SetDialogSink(TDialogSink* sink)
{
    TDialogSink* previous = Sink;
    Sink = sink ? sink : &QtDialogs;
    // The default sink is reported as nullptr, so a caller can pass the result back to restore
    // what was there.
    return previous == &QtDialogs ? nullptr : previous;
}

int ShowModal(QDialog& dialog)
{
    return Sink->ShowModal(dialog);
}

QString QtNameFilter(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList filters;
    // Takes text and pattern in pairs and drops a last text without a pattern. "Text|*.txt;*.log"
    // becomes "Text (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = "(" + QString(parts[i + 1]).replace(';', ' ') + ")";
        // "HTML Files (*.htm)" shows its pattern already.
        filters.append(parts[i].endsWith(patterns) ? parts[i] : parts[i] + " " + patterns);
    }
    return filters.join(";;");
}
