#pragma once

// The editor's common dialogs: save, font, print set-up and print. They run
// through a sink, the Qt dialogs by default; tests install one that answers.

#include <QFont>
#include <QString>

class QPrinter;
class QWidget;

// The save dialog: a filter in the old form ("text|pattern|text|pattern"), the
// proposed name, and the name chosen.
class TSaveDialog {
public:
    // The chosen file is in FileName when the user confirms.
    bool Execute(QWidget* parent);

    QString Filter;
    QString FileName;
};

// The font a font dialog starts from for a control's font: the face, style
// and size the screen really shows, named as the font list names them, so the
// dialog offers what is seen (a face that is not installed would make the
// dialog pick a style of its own).
QFont ShownFont(const QFont& font);

class TFontDialog {
public:
    // The chosen font is in Font when the user confirms.
    bool Execute(QWidget* parent);

    QFont Font;
};

class TPrinterSetupDialog {
public:
    bool Execute(QPrinter& printer, QWidget* parent);
};

// The print dialog of a whole text: it offers no page range.
class TTextPrintDialog {
public:
    bool Execute(QPrinter& printer, QWidget* parent);
};

class TEditorDialogSink {
public:
    virtual ~TEditorDialogSink() = default;
    virtual bool ExecuteSave(TSaveDialog& dialog, QWidget* parent) = 0;
    virtual bool ExecuteFont(TFontDialog& dialog, QWidget* parent) = 0;
    virtual bool ExecutePrinterSetup(QPrinter& printer, QWidget* parent) = 0;
    virtual bool ExecuteTextPrint(QPrinter& printer, QWidget* parent) = 0;
};

// Installs a sink (nullptr restores the Qt dialogs) and returns the previous one.
TEditorDialogSink* SetEditorDialogSink(TEditorDialogSink* sink);
