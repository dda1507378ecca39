/*
 * Builds the source editor's widgets, menus and panels once, then answers their commands by acting
 * on the memo, the frame or the dialogs. The memo holds the text, and its document is shared with
 * the highlighter, so edits and colouring meet there. Menu actions are the common entry: the
 * toolbar's buttons trigger them, which is why the menus have to be built first. The Edit menu and
 * the popup have separate items but set their states through one method, just before they open.
 */
#include "app/Mdiedit.h"

#include "app/BrowserHost.h"
#include "app/FileDrops.h"
#include "app/FindBar.h"
#include "app/HandlerErrors.h"
#include "app/HtmlHighlighter.h"
#include "app/Mdiframe.h"
#include "app/RecentMenu.h"
#include "app/Settings.h"
#include "app/SourceMemo.h"
#include "app/TagButtons.h"
#include "app/TextPrinting.h"
#include "app/ToolGlyphs.h"
#include "app/UndoKeys.h"
#include "surface/qt/FaceSubstitution.h"

#include <QActionGroup>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int EditMenuGroup = 1;
// Read while the menus are built and written by LineNumbersClick; both must use the same key for
// the choice to carry over to later editors.
constexpr char LineNumbersKey[] = "Editor/LineNumbers";

// Form hands back the caller's font untouched; the serif kinds start from one base font and add
// their styles to it.
QFont CaptionFontOf(TCaptionFont kind, const QFont& formFont)
{
    QFont font = PixelFont("Times New Roman", 16);
    switch (kind) {
    case TCaptionFont::Form:
        return formFont;
    case TCaptionFont::Bold:
        font.setBold(true);
        return font;
    case TCaptionFont::BoldItalic:
        font.setBold(true);
        font.setItalic(true);
        return font;
    case TCaptionFont::BoldUnderline:
        // This replaces the whole font, so it must come before bold and underline are set, or both
        // would be lost.
        font = PixelFont("Times New Roman", 13);
        font.setBold(true);
        font.setUnderline(true);
        return font;
    case TCaptionFont::Serif:
        return font;
    case TCaptionFont::Fixedsys:
        // The size of the memo's face: four letters fit the button.
        return PixelFont("Fixedsys", 12);
    }
    // Each case above returns, so only a value outside the enumeration gets here.
    return formFont;
}

// The panel is put in no layout, so it keeps the place given and lies over the memo. It fills its
// own background to hide the text beneath, and starts hidden until a command shows it.
QFrame* FloatingPanel(QWidget* parent, QRect place)
{
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    panel->setGeometry(place);
    panel->hide();
    return panel;
}

} // namespace

TEditForm::TEditForm(TFrameForm& frame)
    : FFrame(frame)
{
    // Qt deletes the form once a close is accepted, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(" ");
    setFont(PixelFont("System", 13));

    Memo1 = new TSourceMemo(this);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFont(PixelFont("Fixedsys", 12));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Makes the memo emit a signal for a context menu instead of opening its standard one;
    // BuildPopUp connects to that signal.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
    // Focus given to the form goes to the memo, so typing lands in the text.
    setFocusProxy(Memo1);
    // Text and background come from the palette, black on white in a light one.
    Highlighter = new THtmlHighlighter(Memo1->document());
    // Sets the colours for the palette at hand; changeEvent does the same when the palette changes
    // later.
    Highlighter->SetDark(IsDarkPalette(palette()));
    AddUndoKeys(*Memo1);
    layout->addWidget(new TFindBar(*Memo1, *this));
    EncodingLabel = new QLabel(this);
    EncodingLabel->setObjectName("EncodingLabel");
    EncodingLabel->setContentsMargins(4, 1, 4, 1);
    layout->addWidget(EncodingLabel);
    // The viewport is the part of a scrolling widget that lies under the pointer, so drops are
    // taken there. Dropped files are passed to the frame one by one.
    AcceptFileDrops(*Memo1->viewport(), [this](const QStringList& files) {
        for (const QString& file : files) {
            FFrame.OpenChildFile(file);
        }
    });

    // The order matters: BuildMenus already uses the memo, BuildToolBar reads the actions that
    // BuildMenus creates, and ShowEncoding needs the label and the highlighter. The panels are
    // made after the memo and so stack above it.
    BuildMenus();
    BuildPopUp();
    BuildToolBar();
    BuildToolPanel();
    ShowEncoding();
}

void TEditForm::BuildMenus()
{
    File1 = new QMenu("&File", this);
    New1 = File1->addAction("&New", QKeySequence("Ctrl+N"), this, [this] { New1Click(); });
    Open1 = File1->addAction("&Open", QKeySequence("Ctrl+O"), this, [this] { Open1Click(); });
    Close1 = File1->addAction("&Close", this, [this] { Close1Click(); });
    File1->addSeparator();
    Save1 = File1->addAction("&Save", QKeySequence("Ctrl+S"), this, [this] { Save1Click(); });
    SaveAs1 = File1->addAction("Save &As...", this, [this] { SaveAs1Click(); });
    BuildEncodingMenu();
    File1->addSeparator();
    Print1 = File1->addAction("&Print", QKeySequence("Ctrl+P"), this, [this] { Print1Click(); });
    PrintSetup1 = File1->addAction("Prin&t Setup...", this, [this] { PrintSetup1Click(); });
    QAction* separator = File1->addSeparator();
    Exit1 = File1->addAction("E&xit", this, [this] { Exit1Click(); });
    RecentFiles1 = AddRecentFilesMenu(
        *File1, separator, [this](const QString& fileName) { FFrame.OpenChildFile(fileName); });

    Edit1 = new QMenu("&Edit", this);
    Cut1 = Edit1->addAction("Cu&t", QKeySequence("Ctrl+X"), this, [this] { CutToClipboard(); });
    Copy1 = Edit1->addAction("&Copy", QKeySequence("Ctrl+C"), this, [this] { CopyToClipboard(); });
    Paste1 = Edit1->addAction(
        "&Paste", QKeySequence("Ctrl+V"), this, [this] { PasteFromClipboard(); });
    Delete1 = Edit1->addAction("De&lete", QKeySequence("Del"), this, [this] { Delete(); });
    Edit1->addSeparator();
    SelectAll1 = Edit1->addAction("Select &All", this, [this] { SelectAll(); });
    connect(Edit1, &QMenu::aboutToShow, this, [this] { SetEditItems(); });

    Character1 = new QMenu("&Character", this);
    auto* alignment = new QActionGroup(this);
    for (QAction** item : { &Left1, &Right1, &Center1 }) {
        const char* caption = item == &Left1 ? "&Left" : item == &Right1 ? "&Right" : "&Center";
        *item = Character1->addAction(caption);
        (*item)->setCheckable(true);
        alignment->addAction(*item);
        // The lambda copies the address of a member, not the loop's variable, so it stays valid as
        // long as the form. The triggered signal is not sent by setChecked, so AlignClick can set
        // the marks without calling itself.
        connect(*item, &QAction::triggered, this, [this, item] { AlignClick(*item); });
    }
    Left1->setChecked(true);
    Character1->addSeparator();
    WordWrap1 = Character1->addAction("&WordWrap", this, [this] { SetWordWrap(); });
    WordWrap1->setCheckable(true);
    Character1->addSeparator();
    Font1 = Character1->addAction("&Font...", this, [this] { SetFont(); });

    View1 = new QMenu("&View", this);
    LineNumbers1 = View1->addAction("&Line Numbers", this, [this] { LineNumbersClick(); });
    LineNumbers1->setCheckable(true);
    // With no stored choice the numbers are shown.
    LineNumbers1->setChecked(Settings::Switch(LineNumbersKey).value_or(true));
    // Setting the check mark from code does not trigger the item, so LineNumbersClick has not run
    // and the memo must be told here.
    Memo1->SetLineNumbersShown(LineNumbers1->isChecked());

    // These three actions belong to no menu; the form owns them, and Menus hands them out beside
    // the real menus.
    HTML1 = new QAction("&HTML", this);
    connect(HTML1, &QAction::triggered, this, [this] { HTML1Click(); });
    Tools1 = new QAction("&Tools", this);
    connect(Tools1, &QAction::triggered, this, [this] { Tools1Click(); });
    ToolBar1 = new QAction("&ToolBar", this);
    connect(ToolBar1, &QAction::triggered, this, [this] { ToolBarClick(); });
}

// Called in the middle of BuildMenus, because the submenu lands wherever the File menu ends at
// that moment: behind Save As.
void TEditForm::BuildEncodingMenu()
{
    ReopenEncoding1 = File1->addMenu("Reopen with &Encoding");
    // The two a page is most often guessed wrong between come first.
    std::vector<TEncoding> encodings = { TEncoding::Utf8, TEncoding::Windows1252 };
    // Turns each index into an encoding, which relies on the enumeration running from 0 to
    // EncodingCount - 1 without gaps. The two already listed are left out so they don't appear
    // twice, as are those that cannot be decoded.
    for (std::size_t i = 0; i < EncodingCount; ++i) {
        const auto encoding = static_cast<TEncoding>(i);
        if (encoding != TEncoding::Utf8 && encoding != TEncoding::Windows1252
            && CanDecode(encoding)) {
            encodings.push_back(encoding);
        }
    }
    for (const TEncoding encoding : encodings) {
        ReopenEncoding1->addAction(QString::fromLatin1(EncodingName(encoding)), this,
            [this, encoding] { ReopenWithEncoding(encoding); });
        // The second of the two leading encodings, so the line falls between them and the rest.
        if (encoding == TEncoding::Windows1252) {
            ReopenEncoding1->addSeparator();
        }
    }
    // Reopening needs a file. The name can change while the window is open, so it is checked again
    // each time the menu is about to show.
    connect(File1, &QMenu::aboutToShow, this,
        [this] { ReopenEncoding1->setEnabled(!FileName.isEmpty()); });
}

// The label and the highlighter take the encoding from the same page form, so what is shown and
// what is coloured agree.
void TEditForm::ShowEncoding()
{
    const TPageForm form = Memo1->PageForm();
    EncodingLabel->setText(EncodingCaption(form));
    Highlighter->SetEncoding(form.Encoding);
}

void TEditForm::BuildPopUp()
{
    MemoPopUp = new QMenu(this);
    Cut2 = MemoPopUp->addAction("Cut", this, [this] { CutToClipboard(); });
    Copy2 = MemoPopUp->addAction("Copy", this, [this] { CopyToClipboard(); });
    Paste2 = MemoPopUp->addAction("Paste", this, [this] { PasteFromClipboard(); });
    connect(MemoPopUp, &QMenu::aboutToShow, this, [this] { SetPopUpItems(); });
    connect(Memo1, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& place) { MemoPopUp->popup(Memo1->mapToGlobal(place)); });
}

void TEditForm::BuildToolBar()
{
    // Just large enough for the buttons: they are 25 by 25 at steps of 32, so the last column ends
    // at 128 + 25 = 153 and the second row at 32 + 25 = 57.
    Panel2 = FloatingPanel(this, QRect(0, 0, 153, 57));
    struct TSpeedButton {
        const char* Name;
        int X;
        int Y;
        TToolGlyph Glyph;
        // A pointer to a member rather than to an action: the table is static and shared by all
        // editors, and each form looks up its own action through it.
        QAction* TEditForm::*Command;
    };
    static constexpr TSpeedButton Buttons[] = {
        { "SpeedButton19", 0, 0, TToolGlyph::New, &TEditForm::New1 },
        { "SpeedButton20", 0, 32, TToolGlyph::Open, &TEditForm::Open1 },
        { "SpeedButton21", 32, 0, TToolGlyph::Print, &TEditForm::Print1 },
        { "SpeedButton22", 32, 32, TToolGlyph::Save, &TEditForm::Save1 },
        { "SpeedButton23", 64, 0, TToolGlyph::Tools, nullptr },
        { "SpeedButton24", 64, 32, TToolGlyph::Html, &TEditForm::HTML1 },
        { "SpeedButton25", 96, 0, TToolGlyph::Cut, &TEditForm::Cut1 },
        { "SpeedButton26", 96, 32, TToolGlyph::Copy, &TEditForm::Copy1 },
        { "SpeedButton27", 128, 0, TToolGlyph::Paste, &TEditForm::Paste1 },
        { "SpeedButton28", 128, 32, TToolGlyph::Delete, &TEditForm::Delete1 },
    };
    for (const TSpeedButton& button : Buttons) {
        auto* speed = new QToolButton(Panel2);
        speed->setObjectName(button.Name);
        speed->setGeometry(button.X, button.Y, 25, 25);
        speed->setIcon(ToolGlyph(button.Glyph));
        speed->setAutoRaise(false);
        if (button.Command) {
            QAction* command = this->*button.Command;
            // Drops the mnemonic mark from a copy of the caption: "Cu&t" becomes "Cut" in the tip,
            // while the menu item keeps its own.
            speed->setToolTip(command->text().remove('&'));
            connect(speed, &QToolButton::clicked, command, &QAction::trigger);
        } else {
            // The one entry without a command; its handler ends in the same Tools1Click as the
            // menu bar's item.
            speed->setToolTip("Tools");
            connect(speed, &QToolButton::clicked, this, [this] { SpeedButton23Click(); });
        }
    }
}

void TEditForm::BuildToolPanel()
{
    // At the hinted width of 465 the panel fits in full, as it ends at 360 + 97 = 457.
    Panel1 = FloatingPanel(this, QRect(360, 0, 97, 217));
    for (const TTagButton& button : TagButtons()) {
        auto* tag = new QToolButton(Panel1);
        tag->setObjectName(button.Name);
        tag->setText(button.Caption);
        tag->setFont(CaptionFontOf(button.Font, font()));
        tag->setGeometry(button.X, button.Y, 33, 25);
        // The lambda keeps a reference to the table's entry, so the table behind TagButtons must
        // outlive the panel.
        connect(tag, &QToolButton::clicked, this, [this, &button] { TagButtonClick(button); });
    }
    auto* button10 = new QToolButton(Panel1);
    button10->setObjectName("Button10");
    button10->setText(" ");
    // A thin bar across the panel that hides it when clicked: 8 + 81 = 89 leaves 8 of the 97 free
    // at the right, the same as at the left.
    button10->setGeometry(8, 128, 81, 9);
    connect(button10, &QToolButton::clicked, this, [this] { Button10Click(); });
}

// Valid once BuildMenus has run. The last three entries are plain actions, so they act at once
// where the others open a menu.
std::vector<TMenuGroup> TEditForm::Menus() const
{
    return {
        { File1->menuAction(), 0 },
        { Edit1->menuAction(), EditMenuGroup },
        { Character1->menuAction(), EditMenuGroup },
        { View1->menuAction(), EditMenuGroup },
        { HTML1, EditMenuGroup },
        { Tools1, EditMenuGroup },
        { ToolBar1, EditMenuGroup },
    };
}

void TEditForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The constructor's setFont already sends a change event here, before the highlighter exists;
    // testing the type first keeps that event from reaching it.
    if (event->type() == QEvent::PaletteChange) {
        Highlighter->SetDark(IsDarkPalette(palette()));
    }
}

QSize TEditForm::sizeHint() const
{
    return { 465, 300 };
}

// Without a parent the form is a window of its own and stands in for the MDI child.
QWidget* TEditForm::ChildWindow()
{
    return parentWidget() ? parentWidget() : this;
}

void TEditForm::New1Click()
{
    FFrame.NewChild();
}

void TEditForm::Open1Click()
{
    FFrame.OpenChild();
}

void TEditForm::Close1Click()
{
    ChildWindow()->close();
}

void TEditForm::Exit1Click()
{
    FFrame.Exit1Click();
}

void TEditForm::Print1Click()
{
    // Printing and Print Setup work on the frame's one printer, so a setup made there holds for
    // this dialog too.
    if (!PrintDialog1.Execute(FFrame.Printer(), this)) {
        return;
    }
    // Splitting keeps empty parts, so blank lines survive: "a", an empty line and "b" give three
    // entries.
    RunHandler([this] { PrintText(FFrame.Printer(), Memo1->font(), Memo1->Text().split('\n')); });
}

void TEditForm::PrintSetup1Click()
{
    PrinterSetupDialog1.Execute(FFrame.Printer(), this);
}

void TEditForm::CutToClipboard()
{
    Memo1->cut();
}

void TEditForm::CopyToClipboard()
{
    Memo1->copy();
}

void TEditForm::PasteFromClipboard()
{
    Memo1->paste();
}

void TEditForm::Delete()
{
    // textCursor gives a copy. Removing through it changes the document, but the memo's own cursor
    // is replaced only by setTextCursor. With nothing selected, no text is removed.
    QTextCursor cursor = Memo1->textCursor();
    cursor.removeSelectedText();
    Memo1->setTextCursor(cursor);
}

void TEditForm::SelectAll()
{
    Memo1->selectAll();
}

void TEditForm::SetEditItems()
{
    EnableEditItems();
}

void TEditForm::SetPopUpItems()
{
    EnableEditItems();
}

// Pasting depends on the clipboard, the other items on the selection. Both are read at the moment
// a menu opens. Select All is left alone, since it needs neither.
void TEditForm::EnableEditItems()
{
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    // The clipboard may have no data object at all, so the pointer is tested before it is asked
    // for text.
    const bool hasText = clipboard && clipboard->hasText();
    const bool selected = Memo1->textCursor().hasSelection();
    Paste1->setEnabled(hasText);
    Paste2->setEnabled(hasText);
    for (QAction* item : { Cut1, Cut2, Copy1, Copy2, Delete1 }) {
        item->setEnabled(selected);
    }
}

void TEditForm::AlignClick(QAction* item)
{
    for (QAction* other : { Left1, Right1, Center1 }) {
        other->setChecked(other == item);
    }
    // Anything but Right1 and Center1 means left, the alignment marked at the start.
    const Qt::Alignment alignment = item == Right1 ? Qt::AlignRight
        : item == Center1                          ? Qt::AlignHCenter
                                                   : Qt::AlignLeft;
    // Changes a copy of the document's options and puts it back, so the other options are kept.
    // Only the display changes, not the page's text.
    QTextOption option = Memo1->document()->defaultTextOption();
    option.setAlignment(alignment);
    Memo1->document()->setDefaultTextOption(option);
}

void TEditForm::SetWordWrap()
{
    // Decides by the memo's present mode, not by the check mark, which the click has already
    // flipped. From NoWrap, wrap becomes true: lines follow the widget's width, the horizontal bar
    // goes, and the mark is set to match.
    const bool wrap = Memo1->lineWrapMode() == QPlainTextEdit::NoWrap;
    Memo1->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    WordWrap1->setChecked(wrap);
    SetMemoRect();
}

void TEditForm::SetFont()
{
    // The dialog starts from the memo's font, and cancelling leaves that as it was. Print1Click
    // prints in the memo's font, so a choice made here shows on paper too.
    FontDialog1.Font = ShownFont(Memo1->font());
    if (FontDialog1.Execute(this)) {
        Memo1->setFont(FontDialog1.Font);
        SetMemoRect();
    }
}

void TEditForm::SetMemoRect()
{
    Memo1->SetTextInset(3, 2);
}

void TEditForm::LineNumbersClick()
{
    // A checkable item flips its mark before it triggers, so this is already the new state.
    Memo1->SetLineNumbersShown(LineNumbers1->isChecked());
    Settings::Put(LineNumbersKey, LineNumbers1->isChecked());
}

void TEditForm::HTML1Click()
{
    // The browser is given a file name, not the text, so the page has to be saved first. The save
    // is tried even when there is no browser window. FileName is read only afterwards, because a
    // first save may be what sets it.
    if (Save1Click() == TSaveOutcome::Failed || !FFrame.Browser) {
        return;
    }
    RunHandler([this] { FFrame.Browser->ShowPage(FileName); });
}

void TEditForm::Tools1Click()
{
    Panel1->setVisible(!Panel1->isVisible());
    // The panel overlaps the memo, so it is brought to the front; when it has just been hidden
    // this shows nothing.
    Panel1->raise();
}

void TEditForm::ToolBarClick()
{
    Panel2->setVisible(!Panel2->isVisible());
    Panel2->raise();
}

void TEditForm::SpeedButton23Click()
{
    Tools1Click();
}

void TEditForm::Button10Click()
{
    Tools1Click();
}

void TEditForm::TagButtonClick(const TTagButton& button)
{
    // One undo step, though a wrap button cuts and then pastes.
    QTextCursor step = Memo1->textCursor();
    // An edit block covers the whole document, so changes made through the memo's own cursor join
    // it as well. The begin and end calls must stay paired.
    step.beginEditBlock();
    PressTagButton(*Memo1, button);
    step.endEditBlock();
    // Puts the focus back in the text, so typing can go on after the tag.
    Memo1->setFocus();
}
