#pragma once

#include <QString>

class QDialog;
class QPrinter;
class QWidget;

// The file-open dialog: a filter in the old form ("text|pattern|text|pattern"),
// the folder it starts in, the extension added to a name typed without one,
// and the file chosen.
class TOpenDialog {
public:
    // The chosen file is in FileName when the user confirms.
    bool Execute(QWidget* parent);

    QString Filter;
    QString InitialDir;
    QString DefaultExt;
    QString FileName;
};

// The pages the file dialogs offer first, then every file.
inline constexpr char PageFileFilter[] = "HTML files (*.htm *.html)|*.htm;*.html|All files (*)|*";

enum class TPrintRange { prAllPages, prPageNums };

// The print dialog with a page range. The printer is set up by the dialog.
class TPrintDialog {
public:
    bool Execute(QPrinter& printer, QWidget* parent);

    int MinPage = 1;
    int MaxPage = 1;
    int FromPage = 1;
    int ToPage = 1;
    TPrintRange PrintRange = TPrintRange::prAllPages;
};

// Where the dialogs and modal windows go: by default the Qt dialogs and exec;
// tests install a sink that answers them.
class TDialogSink {
public:
    virtual ~TDialogSink() = default;
    virtual bool ExecuteOpen(TOpenDialog& dialog, QWidget* parent) = 0;
    virtual bool ExecutePrint(TPrintDialog& dialog, QPrinter& printer, QWidget* parent) = 0;
    // Shows a window modally; answers the QDialog result code.
    virtual int ShowModal(QDialog& dialog) = 0;
};

// Installs a sink (nullptr restores the Qt dialogs) and returns the previous one.
TDialogSink* SetDialogSink(TDialogSink* sink);

// Shows a window modally through the sink; answers the QDialog result code.
int ShowModal(QDialog& dialog);

// "text|pattern|text|pattern" as a Qt name filter, "text (pattern);;...", with
// the patterns of one entry ("*.htm;*.html") separated by blanks; a text that
// ends with its patterns in parentheses is kept as it is.
QString QtNameFilter(const QString& filter);
