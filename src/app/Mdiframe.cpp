/*
 * Builds the main window and keeps its menu bar in step with the editor in front. Editors enter
 * the MDI area through AddEditor; their activation and their destruction both lead to
 * MergeActiveMenus, which rebuilds the bar from FMenus and the current editor's menus.
 * ShownSubWindow decides which window counts as current, for the merge, for the question about
 * changed files and for the tick in the Window menu. BuildMenus has to run before anything that
 * merges or measures menus, since it fills FMenus. The credits and the help notebook are built
 * once, hidden, and then only shown or hidden.
 */
#include "app/Mdiframe.h"

#include "app/FileDrops.h"
#include "app/FrameTexts.h"
#include "app/HandlerErrors.h"
#include "app/Mdiedit.h"
#include "app/RecentMenu.h"
#include "app/Settings.h"
#include "app/SourceMemo.h"
#include "app/ToolGlyphs.h"
#include "surface/qt/FaceSubstitution.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace {

// File has index 0, so an editor's menus with indexes from 1 to 8 stand between File and Window.
// Window, About and Help share this index, so an editor menu that has it too displaces all three.
constexpr int WindowMenuGroup = 9;
constexpr char GeometryKey[] = "Frame/Geometry";

QPlainTextEdit* ReadOnlyMemo(QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    return memo;
}

} // namespace

TFrameForm::TFrameForm(QWidget* parent)
    : QMainWindow(parent)
    , MdiArea(new QMdiArea(this))
{
    setWindowTitle("Tessalyn");
    setWindowIcon(ToolGlyph(TToolGlyph::Frame));
    setCentralWidget(MdiArea);
    OpenFileDialog.Filter = PageFileFilter;
    BuildMenus();
    BuildCredits();
    BuildHelp();
    // The opening size is measured only when no geometry was restored. The measuring merges
    // FMenus, so it has to come after BuildMenus.
    if (!Settings::RestoreGeometry(*this, GeometryKey)) {
        resize(OpeningSize());
    }
    // Qt also sends this signal with a null window when the last active one is deactivated, so the
    // handler ignores the argument and asks ActiveEditor, which copes with there being none.
    connect(MdiArea, &QMdiArea::subWindowActivated, this, [this] {
        MergeActiveMenus();
        AskActiveEditorAboutDisk();
    });
    AcceptFileDrops(*this, [this](const QStringList& files) { OpenFiles(files); });
}

void TFrameForm::AskActiveEditorAboutDisk()
{
    // After the activation's events, so that a question does not stand inside them.
    if (TEditForm* editor = ActiveEditor()) {
        // The editor is the timer's context object: if it is deleted before the event loop comes
        // round, the call is dropped instead of reaching a dead editor.
        QTimer::singleShot(0, editor, [editor] { editor->FormActivate(); });
    }
}

void TFrameForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The event comes on losing activation as well as on gaining it; isActiveWindow leaves only
    // the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        AskActiveEditorAboutDisk();
    }
}

TFrameForm::~TFrameForm()
{
    // The editors go with the frame's children, when this is no frame any more.
    disconnect(MdiArea, nullptr, this, nullptr);
    // Closed windows waiting for deletion are no longer listed, but still here.
    for (QMdiSubWindow* window : MdiArea->findChildren<QMdiSubWindow*>()) {
        // AddEditor tied each window's destruction to MergeActiveMenus. The windows are deleted by
        // the base class, after FMenus is destroyed, so a connection left standing would read a
        // dead vector.
        disconnect(window, nullptr, this, nullptr);
    }
}

void TFrameForm::BuildMenus()
{
    File1 = new QMenu("&File", this);
    New1 = File1->addAction("&New", QKeySequence("Ctrl+N"), this, [this] { NewChild(); });
    Open1 = File1->addAction("&Open...", QKeySequence("Ctrl+O"), this, [this] { OpenChild(); });
    QAction* separator = File1->addSeparator();
    Exit1 = File1->addAction("E&xit", this, [this] { Exit1Click(); });
    RecentFiles1 = AddRecentFilesMenu(
        *File1, separator, [this](const QString& fileName) { OpenChildFile(fileName); });

    Window1 = new QMenu("&Window", this);
    Tile1 = Window1->addAction("&Tile", this, [this] { Tile1Click(); });
    Cascade1 = Window1->addAction("&Cascade", this, [this] { Cascade1Click(); });
    ArrangeIcons1 = Window1->addAction("&Arrange Icons", this, [this] { ArrangeIcons1Click(); });
    // The list is made afresh at each opening of the menu, so new titles and closed windows need
    // no tracking in between.
    connect(Window1, &QMenu::aboutToShow, this, [this] { UpdateWindowList(); });

    About1 = new QAction("&About", this);
    connect(About1, &QAction::triggered, this, [this] { About1Click(); });
    Help1 = new QAction("&Help", this);
    connect(Help1, &QAction::triggered, this, [this] { HelpClick(); });

    // The order here counts: MergeMenus keeps it among equal indexes, so About and Help follow
    // Window on the bar.
    FMenus = {
        { File1->menuAction(), 0 },
        { Window1->menuAction(), WindowMenuGroup },
        { About1, WindowMenuGroup },
        { Help1, WindowMenuGroup },
    };
    MergeActiveMenus();
}

void TFrameForm::BuildCredits()
{
    // The credits controls and the help notebook are plain children of the MDI area, not
    // subwindows, so tiling, cascading, Editors and the Window menu's list pass them over.
    Credits = ReadOnlyMemo(MdiArea);
    Credits->setGeometry(240, 0, 153, 129);
    Credits->setPlainText(CreditsLines().join('\n'));
    Credits->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A text edit gets its mouse events at the viewport, so the filter has to sit there for
    // eventFilter to see a click on the text.
    Credits->viewport()->installEventFilter(this);

    Buttok = new QPushButton("v 4.0", MdiArea);
    Buttok->setGeometry(296, 72, 41, 17);
    connect(Buttok, &QPushButton::clicked, this, [this] { ButtokClick(); });

    Button = new QPushButton("Tessalyn", MdiArea);
    Button->setGeometry(256, 16, 121, 25);
    QFont font = PixelFont("Times New Roman", 19);
    font.setBold(true);
    font.setItalic(true);
    Button->setFont(font);
    QPalette palette = Button->palette();
    palette.setColor(QPalette::ButtonText, Qt::black);
    Button->setPalette(palette);
    connect(Button, &QPushButton::clicked, this, [this] { ButtonClick(); });

    // Children made before the frame is shown would appear along with it unless hidden explicitly.
    for (QWidget* control : { static_cast<QWidget*>(Credits), static_cast<QWidget*>(Buttok),
             static_cast<QWidget*>(Button) }) {
        control->hide();
    }
}

void TFrameForm::BuildHelp()
{
    TabbedNotebook1 = new QTabWidget(MdiArea);
    TabbedNotebook1->setGeometry(8, 8, 353, 161);
    TabbedNotebook1->tabBar()->setFont(PixelFont("MS Sans Serif", 11));
    QPalette palette = TabbedNotebook1->tabBar()->palette();
    // Tab labels take the button text colour even under a style that draws them in the WindowText
    // role.
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ButtonText));
    TabbedNotebook1->tabBar()->setPalette(palette);

    QPlainTextEdit* memo1 = ReadOnlyMemo(TabbedNotebook1);
    memo1->setObjectName("Memo1");
    memo1->setPlainText(ConceptText());
    TabbedNotebook1->addTab(memo1, "Concept");

    QPlainTextEdit* memo2 = ReadOnlyMemo(TabbedNotebook1);
    memo2->setObjectName("Memo2");
    memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo2->setPlainText(UsageLines().join('\n'));
    TabbedNotebook1->addTab(memo2, "Usage");

    auto* page = new QWidget(TabbedNotebook1);
    auto* author = new QPushButton(AuthorCaption(), page);
    author->setGeometry(8, 8, 100, 25);
    auto* team = new QPushButton(TeamCaption(), page);
    team->setGeometry(116, 8, 220, 25);
    auto* contact = new QLineEdit(ContactText(), page);
    contact->setReadOnly(true);
    contact->setGeometry(8, 48, 328, 24);
    TabbedNotebook1->addTab(page, "Credits");
    TabbedNotebook1->hide();
}

QSize TFrameForm::OpeningSize()
{
    // The menu bar as an editor's menus make it, and an editor as it opens.
    TEditForm probe(*this);
    // The bar is declared after the probe and so is destroyed first, while the probe's menu
    // actions still exist. It does not own the actions, so the frame's menus outlive it.
    QMenuBar bar;
    for (QAction* menu : MergeMenus(FMenus, probe.Menus())) {
        bar.addAction(menu);
    }
    const int frame = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The border counts on both sides, but in height only at the bottom, below the title. With a
    // border of 4 and a title of 24, an editor of 600 by 400 takes 608 by 428.
    const QSize editor = probe.sizeHint() + QSize(2 * frame, title + frame);
    const int margin = 2 * MdiArea->frameWidth() + 8;
    // The widest need wins, with 435 by 224 as the floor. With an area frame of 1 the margin is
    // 10, so the editor of 608 by 428 asks for a width of 618, and under a menu bar 22 high for a
    // height of 460.
    return { std::max({ 435, bar.sizeHint().width(), editor.width() + margin }),
        std::max(224, menuBar()->sizeHint().height() + editor.height() + margin) };
}

TEditForm* TFrameForm::AddEditor()
{
    auto* editor = new TEditForm(*this);
    // The area wraps the editor in a new subwindow that becomes its parent widget, which is why
    // NewChild and OpenChildFile find the window through parentWidget. The window is not shown
    // here; the callers do that.
    QMdiSubWindow* window = MdiArea->addSubWindow(editor);
    // Activation alone is not enough: the bar must also be rebuilt once a window is gone, so that
    // it does not keep showing that editor's menus.
    connect(window, &QObject::destroyed, this, [this] { MergeActiveMenus(); });
    return editor;
}

TEditForm* TFrameForm::NewChild()
{
    TEditForm* editor = AddEditor();
    for (const QString& line : SkeletonLines()) {
        editor->Memo1->appendPlainText(line);
    }
    // Each skeleton line ends with its line end, as lines added to a memo do.
    editor->Memo1->appendPlainText(QString());
    // The skeleton is where a page starts, not an edit to take back line by line.
    editor->Memo1->document()->clearUndoRedoStacks();
    editor->Memo1->moveCursor(QTextCursor::Start);
    editor->show();
    MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
    return editor;
}

TEditForm* TFrameForm::OpenChild()
{
    if (!OpenFileDialog.Execute(this)) {
        return nullptr;
    }
    return OpenChildFile(OpenFileDialog.FileName);
}

TEditForm* TFrameForm::OpenChildFile(const QString& fileName)
{
    TEditForm* editor = AddEditor();
    editor->show();
    MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
    // The editor is already shown and current when the file is read, and the outcome is not looked
    // at here. The returned pointer says that there is an editor, not that the file was loaded.
    RunHandler([&] { editor->Open(fileName); });
    return editor;
}

void TFrameForm::OpenFiles(const QStringList& fileNames)
{
    for (const QString& file : fileNames) {
        OpenChildFile(file);
    }
}

void TFrameForm::Exit1Click()
{
    // Going through close() brings Exit to closeEvent, so the editors are asked just as when the
    // window itself is closed.
    close();
}

void TFrameForm::Tile1Click()
{
    MdiArea->tileSubWindows();
}

void TFrameForm::Cascade1Click()
{
    MdiArea->cascadeSubWindows();
}

void TFrameForm::ArrangeIcons1Click()
{
    // Minimised editors in a row along the bottom of the client area.
    int x = 0;
    for (QMdiSubWindow* window : MdiArea->subWindowList()) {
        if (window->isMinimized()) {
            // In a viewport 500 high, three minimised windows of 160 by 30 go to x 0, 160 and 320,
            // all at y 470. Windows that are not minimised stay where they are and take up no room
            // in the row.
            window->move(x, MdiArea->viewport()->height() - window->height());
            x += window->width();
        }
    }
}

void TFrameForm::About1Click()
{
    // The buttons lie over the credits memo.
    for (QWidget* control : { static_cast<QWidget*>(Credits), static_cast<QWidget*>(Button),
             static_cast<QWidget*>(Buttok) }) {
        // Each control flips its own state. They stay in step because the frame's code shows and
        // hides the three together, here and in ButtokClick. Raising the memo first leaves both
        // buttons above it.
        control->setVisible(!control->isVisible());
        control->raise();
    }
}

void TFrameForm::ButtokClick()
{
    Buttok->hide();
    Button->hide();
    Credits->hide();
}

void TFrameForm::CreditsClick()
{
    ButtokClick();
}

void TFrameForm::ButtonClick()
{
    ButtokClick();
}

void TFrameForm::HelpClick()
{
    TabbedNotebook1->setVisible(!TabbedNotebook1->isVisible());
    // The notebook and the credits overlap, so the one called up last has to be raised to be
    // readable.
    TabbedNotebook1->raise();
}

std::vector<TEditForm*> TFrameForm::Editors() const
{
    std::vector<TEditForm*> editors;
    const QList<QMdiSubWindow*> windows = MdiArea->subWindowList(QMdiArea::StackingOrder);
    // Stacking order lists the topmost window last, so it is walked backwards: A, B, C with C on
    // top gives C, B, A. A window holding anything but a TEditForm is left out.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (auto* editor = dynamic_cast<TEditForm*>((*window)->widget())) {
            editors.push_back(editor);
        }
    }
    return editors;
}

QMdiSubWindow* TFrameForm::ShownSubWindow() const
{
    // The current window stays current while the frame is inactive; one being
    // closed is hidden before it goes.
    QMdiSubWindow* window = MdiArea->currentSubWindow();
    return window && window->isVisible() ? window : nullptr;
}

TEditForm* TFrameForm::ActiveEditor() const
{
    QMdiSubWindow* window = ShownSubWindow();
    return window ? dynamic_cast<TEditForm*>(window->widget()) : nullptr;
}

void TFrameForm::MergeActiveMenus()
{
    TEditForm* editor = ActiveEditor();
    const std::vector<QAction*> bar
        = MergeMenus(FMenus, editor ? editor->Menus() : std::vector<TMenuGroup> {});
    // Clearing takes the actions off the bar without deleting them; FMenus still points to the
    // frame's and they go back in at once.
    menuBar()->clear();
    for (QAction* menu : bar) {
        menuBar()->addAction(menu);
    }
}

void TFrameForm::UpdateWindowList()
{
    for (QAction* item : FWindowItems) {
        // Removing an action from a menu does not delete it. Without the delete, old entries would
        // pile up as children of Window1 with each opening.
        Window1->removeAction(item);
        delete item;
    }
    FWindowItems.clear();
    const QList<QMdiSubWindow*> windows = MdiArea->subWindowList();
    if (windows.isEmpty()) {
        return;
    }
    FWindowItems.push_back(Window1->addSeparator());
    QMdiSubWindow* current = ShownSubWindow();
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        // Numbers follow the order of creation, so they do not shift when another window comes to
        // the front. A third window titled "a.html" is listed as "&3 a.html", with 3 as its access
        // key.
        QAction* item = Window1->addAction(QString("&%1 %2").arg(i + 1).arg(window->windowTitle()),
            this, [this, window] { MdiArea->setActiveSubWindow(window); });
        item->setCheckable(true);
        item->setChecked(window == current);
        FWindowItems.push_back(item);
    }
}

QPrinter& TFrameForm::Printer()
{
    // Made at first use and then kept as long as the frame, so what one editor sets up on it holds
    // for the next print from any editor.
    if (!FPrinter) {
        FPrinter = std::make_unique<QPrinter>();
    }
    return *FPrinter;
}

void TFrameForm::closeEvent(QCloseEvent* event)
{
    // Every editor is asked before any closes; one refusal keeps them all.
    for (TEditForm* editor : Editors()) {
        // The frontmost editor is asked first, and the asking stops at the first refusal.
        if (!editor->FormCloseQuery()) {
            event->ignore();
            return;
        }
    }
    // Reached only once every editor has agreed, so a refused close leaves the stored geometry as
    // it was. The constructor reads it back under the same key.
    Settings::SaveGeometry(*this, GeometryKey);
    event->accept();
}

bool TFrameForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched == Credits->viewport()) {
        CreditsClick();
        // Returning true ends the event here, so the memo does not handle the release as well.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
