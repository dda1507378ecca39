/*
 * Runs the dialog for the default face, size and colours, with a viewer as the sample. The
 * constructor builds the controls, notes the built-in values and fills the lists; when the program
 * shows the dialog, the values in force are recorded as the start values. A user's choice goes
 * through ListBoxClicks or a grid handler to the matching Put method, which brings the sample, the
 * control and the chosen value into step. Reset uses the same Put methods, which touch the lists
 * and the spin edit with signals blocked so that no handler runs in turn.
 */
#include "app/Fontdlg.h"

#include "app/ColorGrid.h"
#include "app/ColorNames.h"
#include "app/FontNames.h"
#include "surface/BoundedString.h"
#include "surface/qt/AnsiCodePage.h"
#include "surface/qt/FaceSubstitution.h"
#include "viewer/Pageview.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr std::size_t MaxFontName = 31;
constexpr int ListItemHeight = 13;

constexpr const char SamplePage[]
    = "<center><h1>Heading</h1></center><ul>Some normal text.<li><a href=NoWhere>First "
      "HotSpot Item</a><li><b>Bold Text</b><li><i>Italicized Text</i><li><code>Code "
      "Text</code></ul><hr>";

// The system colours that make sense as a page background.
bool IsBackgroundChoice(TColor color)
{
    // A value of zero or above passes at once; a negative one passes only if it is one of these
    // three.
    return color >= 0 || color == clBtnFace || color == clWindow || color == clBackground;
}

QListWidget* MakeListBox(QWidget* parent, const QRect& place)
{
    auto* list = new QListWidget(parent);
    list->setGeometry(place);
    list->setFont(PixelFont("MS Sans Serif", 11));
    QPalette colours = list->palette();
    colours.setColor(QPalette::Text, Qt::black);
    list->setPalette(colours);
    return list;
}

void AddItem(QListWidget& list, const QString& text)
{
    auto* item = new QListWidgetItem(text, &list);
    item->setSizeHint(QSize(0, ListItemHeight));
}

// The row whose text equals text ignoring case; -1 if none.
int RowOf(const QListWidget& list, const QString& text)
{
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->text().compare(text, Qt::CaseInsensitive) == 0) {
            return row;
        }
    }
    return -1;
}

// Selects a row (none for -1) as the program does: the list's own change
// handler is for the user's choices only.
void SelectRow(QListWidget& list, int row)
{
    const QSignalBlocker quiet(list);
    list.clearSelection();
    list.setCurrentRow(row);
}

const QListWidgetItem* SelectedItem(const QListWidget& list)
{
    const QListWidgetItem* item = list.currentItem();
    return item && item->isSelected() ? item : nullptr;
}

QLabel* MakeLabel(QWidget* parent, const char* text, QPoint at, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->move(at);
    label->adjustSize();
    label->setBuddy(buddy);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* text, const QRect& place)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFontForm::TFontForm(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle("Edit Default Font and Colors");
    setFixedSize(307, 336);
    BuildControls();
    // Read after BuildControls, which makes the viewer and sets its face, and before any Put
    // method can change the values. A later reading would make the second Reset return to
    // something already chosen.
    FBuiltIn = { FontViewer->DefFontName(), FontViewer->DefFontSize(), FontViewer->DefFontColor(),
        FontViewer->DefHotSpotColor(), FontViewer->DefBackground() };
    FormCreate();
}

void TFontForm::BuildControls()
{
    FontViewer = new RIRARAdevur(this);
    FontViewer->setGeometry(11, 13, 202, 184);
    FontViewer->SetBorderStyle(TBorderStyle::bsSingle);
    FontViewer->HistoryMaxCount = 0;
    FontViewer->SetDefFontName("Times New Roman");

    FontListBox = MakeListBox(this, QRect(11, 217, 87, 115));
    Label4 = MakeLabel(this, "Font &Name", QPoint(9, 200), FontListBox);
    BackListBox = MakeListBox(this, QRect(122, 217, 87, 115));
    Label5 = MakeLabel(this, "&Background", QPoint(122, 200), BackListBox);

    FontColorGrid = new TColorGrid(this);
    FontColorGrid->setGeometry(225, 23, 72, 72);
    Label1 = MakeLabel(this, "&Font Color", QPoint(225, 7), FontColorGrid);
    HotSpotColorGrid = new TColorGrid(this);
    HotSpotColorGrid->setGeometry(225, 114, 72, 72);
    Label2 = MakeLabel(this, "&Link Color", QPoint(225, 99), HotSpotColorGrid);

    FontSizeEdit = new QSpinBox(this);
    FontSizeEdit->setGeometry(225, 206, 65, 26);
    FontSizeEdit->setRange(6, 24);
    // Set before the handler is connected below, so this starting 12 reaches neither
    // ChosenFontSize nor the sample.
    FontSizeEdit->setValue(12);
    Label3 = MakeLabel(this, "Font &Size", QPoint(225, 189), FontSizeEdit);

    ResetButton = MakeButton(this, "&Reset", QRect(234, 246, 54, 25));
    OKButton = MakeButton(this, "O&K", QRect(234, 274, 54, 25));
    OKButton->setDefault(true);
    Cancel = MakeButton(this, "Cancel", QRect(234, 301, 54, 25));

    // The selection, not the current row: a click makes the row current before
    // it selects it, and the handler reads the selected item.
    connect(FontListBox, &QListWidget::itemSelectionChanged, this,
        [this] { ListBoxClicks(FontListBox); });
    connect(BackListBox, &QListWidget::itemSelectionChanged, this,
        [this] { ListBoxClicks(BackListBox); });
    connect(FontSizeEdit, &QSpinBox::valueChanged, this, [this] { ListBoxClicks(FontSizeEdit); });
    FontColorGrid->OnChange = [this] { FontColorGridChange(); };
    HotSpotColorGrid->OnChange = [this] { HotSpotColorGridChange(); };
    connect(ResetButton, &QPushButton::clicked, this, [this] { ResetButtonClick(); });
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFontForm::FormCreate()
{
    for (const QString& name : ScreenFontNames()) {
        AddItem(*FontListBox, name);
    }
    for (const TNamedColor& named : NamedColors) {
        if (IsBackgroundChoice(named.Value)) {
            AddItem(*BackListBox, named.Name);
        }
    }
    // sizeof counts the closing zero of the literal; the - 1 keeps it out of the page.
    FontViewer->OpenText(SamplePage, static_cast<int32_t>(sizeof SamplePage - 1));
}

void TFontForm::FormShow()
{
    // The chosen size and colours are 0 until a Put method sets them, so a caller puts its values
    // before showing the dialog if Reset is to bring them back.
    StartFontName = PickedFontName();
    StartFontColor = ChosenFontColor;
    StartLinkColor = ChosenLinkColor;
    StartBackground = PickedBackground();
    StartFontSize = ChosenFontSize;
}

void TFontForm::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, as when a minimized window is restored.
    // Recording the start values then would lose the ones Reset goes back to.
    if (!event->spontaneous()) {
        FormShow();
    }
    QDialog::showEvent(event);
}

void TFontForm::PutFontName(const std::string& name)
{
    const std::string face = Bounded(name, MaxFontName);
    int row = RowOf(*FontListBox, AnsiToQString(face));
    if (row < 0) {
        // FormCreate's list holds System, as one of the faces ScreenFontNames adds itself, so a
        // row is found; the sample still gets the face asked for.
        row = RowOf(*FontListBox, "System");
    }
    SelectRow(*FontListBox, row);
    FontViewer->SetDefFontName(face);
}

void TFontForm::PutFontSize(int16_t size)
{
    FontViewer->SetDefFontSize(size);
    ChosenFontSize = size;
    // The spin edit shows the size within its range; the size put stays chosen.
    const QSignalBlocker quiet(FontSizeEdit);
    // A size of 30 is chosen and sent to the sample as 30 while the spin edit shows 24. Without
    // the blocker that 24 would come back through ListBoxClicks and replace the 30.
    FontSizeEdit->setValue(size);
}

void TFontForm::PutFontColor(TColor color)
{
    FontViewer->SetDefFontColor(color);
    ChosenFontColor = color;
    FontColorGrid->SetForegroundEnabled(false);
}

void TFontForm::PutLinkColor(TColor color)
{
    FontViewer->SetDefHotSpotColor(color);
    ChosenLinkColor = color;
    HotSpotColorGrid->SetForegroundEnabled(false);
}

void TFontForm::PutBackground(TColor color)
{
    const QString name = QString::fromStdString(ColorToString(color));
    int row = RowOf(*BackListBox, name);
    if (row < 0) {
        // A colour outside the list gets a row of its own, whose text PickedBackground reads back
        // with StringToColor. The row stays, so putting the same colour again finds it.
        AddItem(*BackListBox, name);
        row = BackListBox->count() - 1;
    }
    SelectRow(*BackListBox, row);
    FontViewer->SetDefBackground(color);
}

std::string TFontForm::PickedFontName() const
{
    const QListWidgetItem* item = SelectedItem(*FontListBox);
    const auto name = item ? FontNameToAnsi(item->text()) : std::nullopt;
    // The same bound as in PutFontName, so a long face is cut alike whether it is picked or put.
    return name ? Bounded(*name, MaxFontName) : FontViewer->DefFontName();
}

TColor TFontForm::PickedBackground() const
{
    const QListWidgetItem* item = SelectedItem(*BackListBox);
    const auto color = item ? StringToColor(item->text().toStdString()) : std::nullopt;
    return color.value_or(FontViewer->DefBackground());
}

void TFontForm::ResetButtonClick()
{
    // The values when shown may be remembered ones: a second Reset, with those
    // in force, brings the built-in defaults back.
    if (ShowsStartValues()) {
        // Opened with size 14 and changed to 18, the first Reset puts 14 back; everything then
        // equals the start values, and the next press gets here.
        PutDefaults(FBuiltIn);
        return;
    }
    PutDefaults({ StartFontName, StartFontSize, StartFontColor, StartLinkColor, StartBackground });
}

void TFontForm::PutDefaults(const TDefaults& defaults)
{
    PutFontName(defaults.FontName);
    PutFontSize(defaults.FontSize);
    PutFontColor(defaults.FontColor);
    PutLinkColor(defaults.LinkColor);
    PutBackground(defaults.Background);
}

// Reads the face, the background and the chosen values from the same places as FormShow, so they
// compare equal right after a show, even for a size the spin edit cannot display.
bool TFontForm::ShowsStartValues() const
{
    return PickedFontName() == StartFontName && ChosenFontSize == StartFontSize
        && ChosenFontColor == StartFontColor && ChosenLinkColor == StartLinkColor
        && PickedBackground() == StartBackground;
}

void TFontForm::FontColorGridChange()
{
    PutFontColor(FontColorGrid->ForegroundColor());
}

void TFontForm::HotSpotColorGridChange()
{
    PutLinkColor(HotSpotColorGrid->ForegroundColor());
}

void TFontForm::ListBoxClicks(QObject* sender)
{
    if (sender == FontListBox) {
        // PutFontName selects the picked row again, with signals blocked; otherwise that selection
        // would enter this handler once more.
        PutFontName(PickedFontName());
    } else if (sender == BackListBox) {
        PutBackground(PickedBackground());
    } else if (sender == FontSizeEdit) {
        PutFontSize(static_cast<int16_t>(FontSizeEdit->value()));
    }
}
