/*
 * Builds the browser window around one viewer and keeps its buttons, menus, title and status line
 * in step with it. Clicks, menu choices and dropped files pass through RunHandler to a handler
 * that acts on the viewer; the viewer reports back through callbacks that refresh the history
 * controls and the status line. File names are Qt strings on the window's side and encoded bytes
 * on the viewer's, converted at the border. Window geometry and viewer defaults are read from the
 * settings at construction; geometry is saved on hiding, the defaults when the font dialog is
 * confirmed.
 */
#include "app/Demounit.h"

#include "app/ColorNames.h"
#include "app/FileDrops.h"
#include "app/Fontdlg.h"
#include "app/HandlerErrors.h"
#include "app/Htmlabt.h"
#include "app/PageCodec.h"
#include "app/Settings.h"
#include "app/ToolGlyphs.h"
#include "surface/qt/AnsiCodePage.h"
#include "viewer/Pageview.h"
#include "viewer/ViewerDefaults.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr char OwnCaption[] = "   HTML  ";
constexpr char GeometryKey[] = "Browser/Geometry";
constexpr char FontNameKey[] = "Browser/FontName";
constexpr char FontSizeKey[] = "Browser/FontSize";
constexpr char FontColorKey[] = "Browser/FontColor";
constexpr char LinkColorKey[] = "Browser/LinkColor";
constexpr char BackgroundKey[] = "Browser/Background";
// These bounds limit the print dialog and are also the range handed to PrintPages when all pages
// are asked for.
constexpr int AllPagesFirst = 1;
constexpr int AllPagesLast = 9999;

QString NativeName(const std::string& fileName)
{
    return QFile::decodeName(QByteArray::fromStdString(fileName));
}

std::string NativeBytes(const QString& fileName)
{
    return QFile::encodeName(fileName).toStdString();
}

// Everything up to the last folder separator.
QString FolderOf(const std::string& fileName)
{
    return QFileInfo(NativeName(fileName)).absolutePath();
}

QPushButton* MakeButton(QWidget* parent, const char* caption, const QRect& place)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(place);
    // Buttons start disabled because there is no page or history yet; HistoryChange and
    // EnablePageCommands enable them.
    button->setEnabled(false);
    return button;
}

} // namespace

TForm1::TForm1(QStringList arguments, QWidget* parent)
    : QMainWindow(parent)
    , FArguments(std::move(arguments))
{
    setWindowTitle(OwnCaption);
    setWindowIcon(ToolGlyph(TToolGlyph::Html));
    resize(555, 402);
    // The frame is the main window: closing this one only hides it.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Creates Panel2, so it must come before Panel2 is added to the layout.
    BuildToolBar();
    layout->addWidget(Panel2);

    Panel3 = new QFrame(client);
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* viewerLayout = new QVBoxLayout(Panel3);
    viewerLayout->setContentsMargins(0, 0, 0, 0);
    Viewer = new RIRARAdevur(Panel3);
    Viewer->SetBorderStyle(TBorderStyle::bsNone);
    Viewer->SetViewImages(true);
    Viewer->SetTabStop(true);
    Viewer->SetDefFontName(TViewerDefaults::FontName);
    viewerLayout->addWidget(Viewer);
    // The stretch factor gives the viewer all the spare height; the panels above and below it have
    // fixed heights.
    layout->addWidget(Panel3, 1);

    Panel1 = new QLabel(client);
    Panel1->setFixedHeight(19);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Keeps markup characters in a link's text from being shown as rich text.
    Panel1->setTextFormat(Qt::PlainText);
    layout->addWidget(Panel1);
    setCentralWidget(client);

    OpenDialog.DefaultExt = "htm";
    OpenDialog.Filter = PageFileFilter;
    PrintDialog.MinPage = AllPagesFirst;
    PrintDialog.MaxPage = AllPagesLast;

    // Reads the viewer's image setting for the check mark, so the viewer must be set up by now.
    BuildMenu();
    Viewer->OnHotSpotCovered
        = [this](RIRARAdevur* sender, const std::string& src) { HotSpotChange(sender, src); };
    Viewer->OnHotSpotClick = [this](RIRARAdevur* sender, const std::string& src, bool& handled) {
        HotSpotClick(sender, src, handled);
    };
    Viewer->OnHistoryChange = [this](RIRARAdevur* sender) { HistoryChange(sender); };
    // Of several dropped files only the first is opened.
    AcceptFileDrops(
        *this, [this](const QStringList& files) { RunHandler([&] { OpenPage(files.front()); }); });
    // HistoryChange uses the menu items made here, so this must run before a page is opened.
    // Restoring the geometry comes after the resize above, so that a stored size replaces the
    // default one.
    FormCreate();
    Settings::RestoreGeometry(*this, GeometryKey);
    RestoreViewerDefaults();
}

TForm1::~TForm1()
{
    // A window still visible here has not saved its geometry by hiding, and once this destructor
    // is done, a hide no longer reaches this class's hideEvent.
    if (isVisible()) {
        Settings::SaveGeometry(*this, GeometryKey);
    }
    FormDestroy();
}

void TForm1::RestoreViewerDefaults()
{
    // A missing or empty name keeps the viewer's own default. Characters outside the ANSI code
    // page become question marks.
    if (const auto name = Settings::Text(FontNameKey); name && !name->isEmpty()) {
        Viewer->SetDefFontName(UnicodeToAnsi(*name, TUnmappable::QuestionMark));
    }
    // The sizes the font dialog offers.
    if (const auto size = Settings::Number(FontSizeKey); size && *size >= 6 && *size <= 24) {
        // The range is checked before narrowing: 65548 would otherwise wrap to an acceptable 12.
        Viewer->SetDefFontSize(static_cast<int16_t>(*size));
    }
    // A missing setting and an unreadable colour both give none, which leaves that default alone.
    const auto colour = [](const char* key) {
        const auto text = Settings::Text(key);
        return text ? StringToColor(text->toStdString()) : std::nullopt;
    };
    if (const auto color = colour(FontColorKey)) {
        Viewer->SetDefFontColor(*color);
    }
    if (const auto color = colour(LinkColorKey)) {
        Viewer->SetDefHotSpotColor(*color);
    }
    if (const auto color = colour(BackgroundKey)) {
        Viewer->SetDefBackground(*color);
    }
}

// Writes colours as ColorToString's text, the form that RestoreViewerDefaults reads; the keys and
// formats of the two must change together.
void TForm1::SaveViewerDefaults() const
{
    Settings::Put(FontNameKey, AnsiToQString(Viewer->DefFontName()));
    Settings::Put(FontSizeKey, static_cast<int>(Viewer->DefFontSize()));
    Settings::Put(FontColorKey, QString::fromStdString(ColorToString(Viewer->DefFontColor())));
    Settings::Put(LinkColorKey, QString::fromStdString(ColorToString(Viewer->DefHotSpotColor())));
    Settings::Put(BackgroundKey, QString::fromStdString(ColorToString(Viewer->DefBackground())));
}

void TForm1::hideEvent(QHideEvent* event)
{
    // Spontaneous events come from the window system, for instance on minimising; only a hide made
    // by the program, closing included, saves the geometry.
    if (!event->spontaneous()) {
        Settings::SaveGeometry(*this, GeometryKey);
    }
    QMainWindow::hideEvent(event);
}

void TForm1::BuildToolBar()
{
    Panel2 = new QWidget(this);
    Panel2->setFixedHeight(33);
    BackButton = MakeButton(Panel2, "&Back", QRect(5, 4, 59, 24));
    FwdButton = MakeButton(Panel2, "&Forward", QRect(64, 4, 59, 24));
    Edit1 = new QLineEdit(Panel2);
    Edit1->setGeometry(126, 4, 337, 24);
    Edit1->setReadOnly(true);
    // Tab passes over the field, while a click still lets the user select its text.
    Edit1->setFocusPolicy(Qt::ClickFocus);
    Reload = MakeButton(Panel2, "&Refresh", QRect(474, 4, 59, 24));
    connect(BackButton, &QPushButton::clicked, this,
        [this] { RunHandler([this] { FwdBackClick(BackButton); }); });
    connect(FwdButton, &QPushButton::clicked, this,
        [this] { RunHandler([this] { FwdBackClick(FwdButton); }); });
    connect(Reload, &QPushButton::clicked, this, [this] { RunHandler([this] { ReloadClick(); }); });
}

void TForm1::BuildMenu()
{
    // The connected lambda copies the member pointer, so it stays valid after BuildMenu returns.
    const auto handle = [this](QAction* action, void (TForm1::*handler)()) {
        connect(action, &QAction::triggered, this,
            [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
    };
    QMenu* file = menuBar()->addMenu("&File");
    Open1 = file->addAction("&Open");
    Open1->setShortcut(Qt::Key_F3);
    handle(Open1, &TForm1::OpenFileClick);
    Print1 = file->addAction("&Print...");
    Print1->setEnabled(false);
    handle(Print1, &TForm1::Print1Click);
    file->addSeparator();
    Exit1 = file->addAction("E&xit");
    handle(Exit1, &TForm1::ExitClick);

    QMenu* options = menuBar()->addMenu("&Options");
    ShowImages = options->addAction("&Show images");
    ShowImages->setCheckable(true);
    ShowImages->setChecked(Viewer->ViewImages());
    handle(ShowImages, &TForm1::ShowImagesClick);
    FontColors1 = options->addAction("Default &Font/Colors...");
    handle(FontColors1, &TForm1::FontColorsClick);

    HistoryMenuItem = menuBar()->addMenu("&History");
    // Stays hidden until HistoryChange finds a visited page.
    HistoryMenuItem->menuAction()->setVisible(false);

    About1 = menuBar()->addAction("&About");
    handle(About1, &TForm1::About1Click);
}

void TForm1::FormCreate()
{
    OpenDialog.InitialDir = QCoreApplication::applicationDirPath();
    SoundLib = std::make_unique<TSoundLibrary>();
    if (SoundLib->Loaded()) {
        // Captures a bare pointer, so SoundProc must not be called after SoundLib is gone.
        SoundProc = [library = SoundLib.get()](
                        const std::string& fileName) { library->PlaySoundFile(fileName); };
    }
    Viewer->HistoryMaxCount = 6;
    // The items are made once and reused. Each carries its position, which HistoryClick uses as
    // the index into the visited list.
    for (int i = 0; i < VisitItemCount; ++i) {
        auto* item = new QAction(HistoryMenuItem);
        HistoryMenuItem->addAction(item);
        item->setVisible(false);
        item->setCheckable(true);
        item->setData(i);
        connect(item, &QAction::triggered, this,
            [this, item] { RunHandler([this, item] { HistoryClick(item); }); });
        VisitItems[static_cast<std::size_t>(i)] = item;
    }
}

void TForm1::FormShow()
{
    // Runs on each show made by the program, so hiding the window and showing it again opens the
    // first argument anew. Without arguments the viewer is left as it is.
    if (!FArguments.isEmpty()) {
        Viewer->OpenFile(NativeBytes(FArguments.constFirst()));
    }
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Restoring a minimised window sends a spontaneous event, which must not reopen the page.
    if (!event->spontaneous()) {
        RunHandler([this] { FormShow(); });
    }
}

void TForm1::FormDestroy()
{
    // Cleared before the library is freed, because it holds a pointer into it.
    SoundProc = nullptr;
    SoundLib.reset();
}

void TForm1::OpenFileClick()
{
    // With no page shown, the dialog keeps its last folder, at first the application's.
    if (!Viewer->ShownFile().empty()) {
        OpenDialog.InitialDir = FolderOf(Viewer->ShownFile());
    }
    if (!OpenDialog.Execute(this)) {
        return;
    }
    OpenPage(OpenDialog.FileName);
}

void TForm1::OpenPage(const QString& fileName)
{
    // An error here skips the two updates below, so they run only after a successful opening.
    Viewer->OpenFile(NativeBytes(fileName));
    ShowTitle();
    EnablePageCommands();
}

void TForm1::ShowTitle()
{
    // An empty caption would show the application's name instead.
    const QString title = QString::fromStdString(Viewer->DocTitle());
    // A title of blanks alone counts as empty; any other is shown with its blanks kept.
    setWindowTitle(title.trimmed().isEmpty() ? QString(OwnCaption) : title);
}

void TForm1::EnablePageCommands()
{
    const bool shown = !Viewer->ShownFile().empty();
    Reload->setEnabled(shown);
    Print1->setEnabled(shown);
}

void TForm1::HotSpotChange(RIRARAdevur*, const std::string& src)
{
    Panel1->setText(QString::fromStdString(src));
}

void TForm1::ShowImagesClick()
{
    // The click has already flipped the check mark, so it is set again from the viewer, whose
    // state decides. setChecked does not emit triggered, so the handler isn't run a second time.
    Viewer->SetViewImages(!Viewer->ViewImages());
    ShowImages->setChecked(Viewer->ViewImages());
}

void TForm1::ReloadClick()
{
    // The place must be read before OpenFile replaces the page it refers to.
    const TPlaceMark place = Viewer->PlaceMark();
    Viewer->OpenFile(Viewer->ShownFile());
    Viewer->SetPlaceMark(place);
}

void TForm1::FwdBackClick(QObject* sender)
{
    // The index grows towards older visits, so Back adds one. HistoryChange keeps the step in
    // range: with three visits, Back is disabled at index 2 and Forward at 0.
    const int step = sender == BackButton ? 1 : -1;
    Viewer->SetVisitedIndex(static_cast<int16_t>(Viewer->VisitedIndex() + step));
}

void TForm1::HistoryChange(RIRARAdevur*)
{
    const auto& visited = Viewer->VisitedList();
    const int index = Viewer->VisitedIndex();
    FwdButton->setEnabled(index > 0);
    // The size is made signed before subtracting: an empty list gives -1 and disables Back, where
    // an unsigned size would wrap to a huge number.
    BackButton->setEnabled(index < static_cast<int>(visited.size()) - 1);
    HistoryMenuItem->menuAction()->setVisible(!visited.empty());
    for (std::size_t i = 0; i < VisitItems.size(); ++i) {
        QAction* item = VisitItems[i];
        // Items past the end of the list are only hidden; their old text stays until they are used
        // again.
        const bool listed = i < visited.size();
        if (listed) {
            // A "&" of a file name is text, not the item's accelerator.
            item->setText(NativeName(visited[i].FileName).replace('&', "&&"));
            item->setChecked(static_cast<int>(i) == index);
        }
        item->setVisible(listed);
    }
    // Moving through the history changes the page without passing OpenPage, so the title is
    // refreshed here too.
    ShowTitle();
}

void TForm1::HistoryClick(QAction* sender)
{
    Viewer->SetVisitedIndex(static_cast<int16_t>(sender->data().toInt()));
}

void TForm1::FontColorsClick()
{
    // The dialog starts from the current defaults and works on its own copies, so cancelling
    // changes nothing in the viewer.
    TFontForm dialog(this);
    dialog.PutFontName(Viewer->DefFontName());
    dialog.PutFontColor(Viewer->DefFontColor());
    dialog.PutFontSize(Viewer->DefFontSize());
    dialog.PutLinkColor(Viewer->DefHotSpotColor());
    dialog.PutBackground(Viewer->DefBackground());
    if (ShowModal(dialog) != QDialog::Accepted) {
        return;
    }
    // The place is taken before the new defaults: the spaces between blocks
    // take their new height from the font size before the page is laid out
    // again, and a place read in between would name another block.
    const TPlaceMark place = Viewer->PlaceMark();
    Viewer->SetDefFontName(dialog.PickedFontName());
    Viewer->SetDefFontColor(dialog.ChosenFontColor);
    Viewer->SetDefFontSize(dialog.ChosenFontSize);
    Viewer->SetDefHotSpotColor(dialog.ChosenLinkColor);
    Viewer->SetDefBackground(dialog.PickedBackground());
    // Saved before the reload, so the choice is kept even if the page can't be opened again.
    SaveViewerDefaults();
    ReloadClick();
    // ReloadClick restores a place that it read after the defaults had changed; setting the
    // earlier one again overrides it.
    Viewer->SetPlaceMark(place);
}

void TForm1::Print1Click()
{
    // FPrinter belongs to the window, so the printer chosen here is still set at the next print.
    if (!PrintDialog.Execute(FPrinter, this)) {
        return;
    }
    if (PrintDialog.PrintRange == TPrintRange::prAllPages) {
        Viewer->PrintPages(AllPagesFirst, AllPagesLast, FPrinter);
    } else {
        // The dialog's page numbers are used only in this branch; for all pages the fixed bounds
        // stand in for them.
        Viewer->PrintPages(static_cast<int16_t>(PrintDialog.FromPage),
            static_cast<int16_t>(PrintDialog.ToPage), FPrinter);
    }
}

void TForm1::About1Click()
{
    TAboutBox box(this);
    ShowModal(box);
}

void TForm1::ExitClick()
{
    // Closing hides the window, which saves its geometry through hideEvent, and does not by itself
    // end the program.
    close();
}
