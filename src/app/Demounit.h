#pragma once

// The browser window: a viewer with Back, Forward and Refresh, the link
// under the mouse, a history menu of the visited files, the image switch,
// the default font and colours dialog, printing and the about box. Sound
// and program links are acted on here; every other link is the viewer's.

#include "app/CommonDialogs.h"
#include "app/ProgramStarter.h"
#include "app/Sounds.h"
#include "app/WebLinks.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QPrinter>
#include <QStringList>

#include <array>
#include <memory>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class RIRARAdevur;

class TForm1 : public QMainWindow {
public:
    static constexpr int VisitItemCount = 6;

    // arguments are the program's command-line arguments; the first is shown
    // each time the window is shown.
    explicit TForm1(
        QStringList arguments = QCoreApplication::arguments().mid(1), QWidget* parent = nullptr);
    ~TForm1() override;

    // Components, named as the handlers and the editor use them.
    QWidget* Panel2;
    QPushButton* BackButton;
    QPushButton* FwdButton;
    QLineEdit* Edit1;
    QPushButton* Reload;
    QFrame* Panel3;
    RIRARAdevur* Viewer;
    QLabel* Panel1;
    TOpenDialog OpenDialog;
    TPrintDialog PrintDialog;
    QAction* Open1;
    QAction* Print1;
    QAction* Exit1;
    QAction* ShowImages;
    QAction* FontColors1;
    QMenu* HistoryMenuItem;
    QAction* About1;

    // The sound library, and its player while it is loaded.
    std::unique_ptr<TSoundLibrary> SoundLib;
    TSoundProc SoundProc;
    // How programs of ".EXE" links are started.
    TExecProc ExecProc = StartProgram;
    // Where web and mail links go.
    TUrlProc OpenUrlProc = OpenWebLink;
    std::array<QAction*, VisitItemCount> VisitItems {};

    // Event handlers.
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void OpenFileClick();
    // Shows the page as OpenFileClick does once a file is chosen.
    void OpenPage(const QString& fileName);
    void HotSpotChange(RIRARAdevur* sender, const std::string& src);
    void HotSpotClick(RIRARAdevur* sender, const std::string& src, bool& handled);
    void ShowImagesClick();
    void ReloadClick();
    void FwdBackClick(QObject* sender);
    void HistoryChange(RIRARAdevur* sender);
    void HistoryClick(QAction* sender);
    void FontColorsClick();
    void Print1Click();
    void About1Click();
    void ExitClick();

    // Caption := the page's title; a page without one keeps the window's own
    // caption.
    void ShowTitle();

    // The printer that Print1Click prints on.
    QPrinter& Printer() { return FPrinter; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The defaults of the font dialog kept from the last OK.
    void RestoreViewerDefaults();
    void SaveViewerDefaults() const;
    void BuildToolBar();
    void BuildMenu();
    void EnablePageCommands();

    QStringList FArguments;
    QPrinter FPrinter;
};
