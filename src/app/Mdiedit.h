#pragma once

// The HTML source editor: one page in a memo, with file commands (new, open,
// save with a ".BAK" copy, save as, print), editing and display commands, a
// preview in the browser window, a toolbar of file and clipboard commands and
// a tool panel of tag buttons. An MDI child of the frame, which merges its
// menus into its own.

#include "app/EditorDialogs.h"
#include "app/MenuMerge.h"
#include "app/SafeSave.h"
#include "reader/Encoding.h"
#include "surface/MessageBox.h"

#include <QString>
#include <QWidget>

#include <vector>

class QFrame;
class QLabel;
class THtmlHighlighter;
class QMenu;
class TFrameForm;
class TSourceMemo;
struct TTagButton;

enum class TSaveOutcome { Saved, Cancelled, Failed };

class TEditForm : public QWidget {
public:
    explicit TEditForm(TFrameForm& frame);

    // The file's full path; empty until the first save or open.
    QString FileName;

    // Components.
    TSourceMemo* Memo1;
    // The memo's colouring.
    THtmlHighlighter* Highlighter;
    QFrame* Panel1;
    QFrame* Panel2;
    QMenu* File1;
    QAction* New1;
    QAction* Open1;
    QAction* Close1;
    QAction* Save1;
    QAction* SaveAs1;
    QMenu* ReopenEncoding1;
    QAction* Print1;
    QAction* PrintSetup1;
    QAction* Exit1;
    QMenu* RecentFiles1;
    QMenu* Edit1;
    QAction* Cut1;
    QAction* Copy1;
    QAction* Paste1;
    QAction* Delete1;
    QAction* SelectAll1;
    QMenu* Character1;
    QAction* Left1;
    QAction* Right1;
    QAction* Center1;
    QAction* WordWrap1;
    QAction* Font1;
    QMenu* View1;
    QAction* LineNumbers1;
    QAction* HTML1;
    QAction* Tools1;
    QAction* ToolBar1;
    // The status line: the encoding the page is saved in.
    QLabel* EncodingLabel;
    QMenu* MemoPopUp;
    QAction* Cut2;
    QAction* Copy2;
    QAction* Paste2;
    TFontDialog FontDialog1;
    TPrinterSetupDialog PrinterSetupDialog1;
    TTextPrintDialog PrintDialog1;
    TSaveDialog SaveFileDialog;

    // Loads the file, replacing the text; raises EInOutError when it cannot be
    // read, and the window then keeps its text and its file name.
    void Open(const QString& fileName);

    // Reads the file again in the encoding given, after asking about unsaved
    // changes as closing does.
    void ReopenWithEncoding(TEncoding encoding);

    // Event handlers.
    void New1Click();
    void Open1Click();
    void Close1Click();
    TSaveOutcome Save1Click();
    TSaveOutcome SaveAs1Click();
    // Shows the warning and answers true when the file is read only.
    bool CheckReadOnly(const QString& fileName);
    void Print1Click();
    void PrintSetup1Click();
    void Exit1Click();
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();
    void Delete();
    void SelectAll();
    void SetEditItems();
    void SetPopUpItems();
    void EnableEditItems();
    void AlignClick(QAction* item);
    void SetWordWrap();
    void SetFont();
    void SetMemoRect();
    // Shows or hides the line numbers beside the memo, as the item's check
    // mark says, and keeps the choice for the next editors.
    void LineNumbersClick();
    void HTML1Click();
    void Tools1Click();
    void ToolBarClick();
    void SpeedButton23Click();
    void Button10Click();
    void TagButtonClick(const TTagButton& button);
    // Answers whether the window may close, after asking about unsaved changes.
    bool FormCloseQuery();
    // Run when the window becomes the active one: a file changed on disk since
    // it was opened or last saved is asked about, once for each change.
    void FormActivate();

    // The menus merged into the frame's menu bar, with their group indexes.
    std::vector<TMenuGroup> Menus() const;
    // Wide enough for the tool panel at the memo's right.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // A new palette, dark or light, gives the colouring its set of colours.
    void changeEvent(QEvent* event) override;

private:
    void BuildMenus();
    void BuildPopUp();
    void BuildToolBar();
    void BuildToolPanel();
    void BuildEncodingMenu();
    // The status line after the page or its form changed.
    void ShowEncoding();
    // Writes the memo to FileName, after asking what to do when the file
    // changed on disk, reporting a failure.
    TSaveOutcome WritePage();
    TSaveOutcome WriteNow();
    // The file on disk is no longer what was opened or last saved.
    bool ChangedOnDisk() const;
    // "FILE has changed on disk. Reload it, overwrite it, or cancel?"
    TModalResult AskAboutDiskChange();
    void ReloadPage();
    void NoteDiskStamp();
    // The window that the frame shows: the MDI child around this form.
    QWidget* ChildWindow();

    TFrameForm& FFrame;
    // The file as it was opened or last saved, and its name then.
    TFileStamp FDiskStamp;
    QString FStampedName;
    // The change last asked about on activation, and whether a question is up.
    TFileStamp FAskedStamp;
    bool FAsking = false;
};
