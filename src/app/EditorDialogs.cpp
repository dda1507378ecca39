/*
 * Runs the editor's dialogs through one replaceable sink. Each Execute passes its object to
 * whatever Sink points at; the built-in sink shows a Qt dialog. File names and fonts are written
 * back only on OK, so a cancelled dialog leaves the caller's values alone.
 */
#include "app/EditorDialogs.h"

#include "app/CommonDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>

namespace {

class TQtEditorDialogs : public TEditorDialogSink {
public:
    bool ExecuteSave(TSaveDialog& dialog, QWidget* parent) override
    {
        QFileDialog files(parent);
        files.setAcceptMode(QFileDialog::AcceptSave);
        files.setNameFilter(QtNameFilter(dialog.Filter));
        // The editor asks before replacing, once it has added the extension.
        files.setOption(QFileDialog::DontConfirmOverwrite);
        // Without a proposed name the dialog keeps Qt's own starting folder.
        if (!dialog.FileName.isEmpty()) {
            files.setDirectory(QFileInfo(dialog.FileName).absolutePath());
            files.selectFile(QFileInfo(dialog.FileName).fileName());
        }
        if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) {
            return false;
        }
        dialog.FileName = files.selectedFiles().constFirst();
        return true;
    }

    bool ExecuteFont(TFontDialog& dialog, QWidget* parent) override
    {
        bool confirmed = false;
        // On Cancel getFont returns the starting font, so only the flag tells the two cases apart.
        const QFont font = QFontDialog::getFont(&confirmed, dialog.Font, parent);
        if (confirmed) {
            dialog.Font = font;
        }
        return confirmed;
    }

    bool ExecutePrinterSetup(QPrinter& printer, QWidget* parent) override
    {
        QPageSetupDialog setup(&printer, parent);
        return setup.exec() == QDialog::Accepted;
    }

    bool ExecuteTextPrint(QPrinter& printer, QWidget* parent) override
    {
        QPrintDialog print(&printer, parent);
        print.setOption(QAbstractPrintDialog::PrintPageRange, false);
        print.setOption(QAbstractPrintDialog::PrintSelection, false);
        return print.exec() == QDialog::Accepted;
    }
};

TQtEditorDialogs QtDialogs;
TEditorDialogSink* Sink = &QtDialogs;

} // namespace

QFont ShownFont(const QFont& font)
{
    // QFontInfo describes the font matched on this system, not the one requested. It also gives a
    // size in points when the request was in pixels.
    const QFontInfo shown(font);
    QFont start(shown.family());
    start.setStyleName(shown.styleName());
    start.setPointSizeF(shown.pointSizeF());
    start.setWeight(static_cast<QFont::Weight>(shown.weight()));
    start.setItalic(shown.italic());
    // Underline and strike-out are drawn onto any face, so they come from the request, not the
    // match.
    start.setUnderline(font.underline());
    start.setStrikeOut(font.strikeOut());
    return start;
}

bool TSaveDialog::Execute(QWidget* parent)
{
    return Sink->ExecuteSave(*this, parent);
}

bool TFontDialog::Execute(QWidget* parent)
{
    return Sink->ExecuteFont(*this, parent);
}

bool TPrinterSetupDialog::Execute(QPrinter& printer, QWidget* parent)
{
    return Sink->ExecutePrinterSetup(printer, parent);
}

bool TTextPrintDialog::Execute(QPrinter& printer, QWidget* parent)
{
    return Sink->ExecuteTextPrint(printer, parent);
}

// The sink is not owned and must live until it is replaced. The built-in one is reported as
// nullptr, so passing the result back restores the former state.
TEditorDialogSink* SetEditorDialogSink(TEditorDialogSink* sink)
{
    TEditorDialogSink* previous = Sink;
    Sink = sink ? sink : &QtDialogs;
    return previous == &QtDialogs ? nullptr : previous;
}
