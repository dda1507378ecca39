#pragma once

// The main window: a frame of HTML source editors that it creates, arranges
// and lists, with the active editor's menus merged into its own, and two
// displays of its own over its client area, the credits and the help notebook.

#include "app/CommonDialogs.h"
#include "app/MenuMerge.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTabWidget;
class TBrowserHost;
class TEditForm;

class TFrameForm : public QMainWindow {
public:
    explicit TFrameForm(QWidget* parent = nullptr);
    ~TFrameForm() override;

    // Components.
    QMdiArea* MdiArea;
    QPlainTextEdit* Credits;
    QPushButton* Buttok;
    QPushButton* Button;
    QTabWidget* TabbedNotebook1;
    TOpenDialog OpenFileDialog;
    QMenu* File1;
    QAction* New1;
    QAction* Open1;
    QAction* Exit1;
    QMenu* RecentFiles1;
    QMenu* Window1;
    QAction* Tile1;
    QAction* Cascade1;
    QAction* ArrangeIcons1;
    QAction* About1;
    QAction* Help1;

    // The browser window that the editors preview in; none until it is made.
    TBrowserHost* Browser = nullptr;

    // Event handlers.
    TEditForm* NewChild();
    // The new editor, or none when the dialog is cancelled.
    TEditForm* OpenChild();
    // A new editor with the file, as OpenChild makes it once a name is chosen.
    TEditForm* OpenChildFile(const QString& fileName);
    // An editor for each file, in order: the files of the command line or of a
    // drop.
    void OpenFiles(const QStringList& fileNames);
    void Exit1Click();
    void Tile1Click();
    void Cascade1Click();
    void ArrangeIcons1Click();
    void About1Click();
    void ButtokClick();
    void CreditsClick();
    void ButtonClick();
    void HelpClick();

    // The editors, the frontmost first.
    std::vector<TEditForm*> Editors() const;
    // The editor whose menus are merged in; none when no editor is open.
    TEditForm* ActiveEditor() const;
    // The Window menu's list of editors after its commands.
    void UpdateWindowList();
    // The printer that the editors print on and set up.
    QPrinter& Printer();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Coming back to the program, the active editor looks at its file.
    void changeEvent(QEvent* event) override;

private:
    // The active editor asks about a change on disk, once its activation is through.
    void AskActiveEditorAboutDisk();
    void BuildMenus();
    void BuildCredits();
    void BuildHelp();
    TEditForm* AddEditor();
    // Large enough for the whole menu bar with an editor's menus merged in,
    // and for an editor with its tool panel.
    QSize OpeningSize();
    void MergeActiveMenus();
    QMdiSubWindow* ShownSubWindow() const;

    std::vector<TMenuGroup> FMenus;
    std::vector<QAction*> FWindowItems;
    std::unique_ptr<QPrinter> FPrinter;
};
