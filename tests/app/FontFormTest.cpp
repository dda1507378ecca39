/*
 * Tests the dialog that sets the viewer's default font, size, colours and background, and the
 * functions that turn colours into names and back. The fixture puts a full set of values into the
 * form and only then shows it, because Reset returns to the values held at that moment. A test
 * then works a control or calls a Put method and compares up to three places: the control, the
 * form's chosen value and the sample viewer. Some tests also count pixels of a colour in a picture
 * of the sample, to see that the change was really painted.
 */
#include "BrowserTest.h"

#include "app/ColorGrid.h"
#include "app/ColorNames.h"
#include "app/Fontdlg.h"
#include "images/Resources.h"
#include "surface/qt/QtColor.h"
#include "viewer/Pageview.h"

#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <string>
#include <vector>

namespace {

// Copies the rows in the order shown, so that a whole list can be compared at once.
std::vector<std::string> Items(const QListWidget& list)
{
    std::vector<std::string> items;
    for (int row = 0; row < list.count(); ++row) {
        items.push_back(list.item(row)->text().toStdString());
    }
    return items;
}

// A list can have a current row that is not selected, so both are asked for. An empty string means
// there is no such row.
std::string Selected(const QListWidget& list)
{
    const QListWidgetItem* item = list.currentItem();
    return item && item->isSelected() ? item->text().toStdString() : std::string();
}

// Counts exact matches only. Pixels at the edges of letters may be blended with the background, so
// the tests ask for none or for more than none, not for a certain number.
int PixelsOf(const QImage& image, TColor color)
{
    const QRgb wanted = ToQColor(color).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == wanted ? 1 : 0;
        }
    }
    return count;
}

// The dialog as the browser gives it the viewer's defaults, then shows it.
class FontFormTest : public ::testing::Test {
protected:
    FontFormTest()
    {
        InitLayoutEngine();
        Form.PutFontName("Times New Roman");
        Form.PutFontColor(clBtnText);
        Form.PutFontSize(12);
        Form.PutLinkColor(clBlue);
        Form.PutBackground(clBtnFace);
        Form.show();
        // Lets the events of showing the form run before a test clicks in it or grabs the sample.
        QCoreApplication::processEvents();
    }

    // Clicks the middle of a square, clear of its borders. Squares 9 and 13, which the tests use,
    // are clRed and clFuchsia.
    void Click(TColorGrid& grid, int square)
    {
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.SquareRect(square).center());
    }

    // Shown again with values other than the built-in defaults: Courier New,
    // 10 points, green text, purple links on white.
    void ShowAgainWithCourierTen()
    {
        // Showing a form that is already visible does nothing, so without this the values for
        // Reset would still be those of the constructor.
        Form.hide();
        Form.PutFontName("Courier New");
        Form.PutFontSize(10);
        Form.PutFontColor(clGreen);
        Form.PutLinkColor(clPurple);
        Form.PutBackground(clWhite);
        Form.show();
    }

    // Renders the viewer at the time of the call, so a test need not wait for a repaint.
    QImage Sample() const { return Form.FontViewer->grab().toImage(); }

    // Clicks the item of the list as a user picks it with the mouse.
    static void ClickItem(QListWidget& list, const QString& text)
    {
        const auto found = list.findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        // A row out of sight has its rectangle outside the viewport, and the click would miss it.
        list.scrollToItem(found[0]);
        // In a scroll area the viewport receives the mouse, and visualItemRect is given in its
        // coordinates.
        QTest::mouseClick(
            list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found[0]).center());
    }

    // Declared ahead of Form, so the screen and the message recorder exist before the form is
    // built and are destroyed after it.
    TQtScreenScope Screen;
    TMessageRecorder Messages;
    TFontForm Form;
};

TEST_F(FontFormTest, TheFontsAreSortedAndTheBackgroundsAreTheNineteenChoices)
{
    const std::vector<std::string> fonts = Items(*Form.FontListBox);
    for (const char* face : { "System", "MS Sans Serif", "Times New Roman", "Courier New" }) {
        EXPECT_NE(std::find(fonts.begin(), fonts.end(), face), fonts.end()) << face;
    }
    EXPECT_TRUE(std::is_sorted(fonts.begin(), fonts.end(), [](const auto& a, const auto& b) {
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive)
            < 0;
    }));
    // The order matters to other tests: row 0 is clBlack, row 11 is clYellow and row 12 is clBlue.
    EXPECT_EQ(Items(*Form.BackListBox),
        (std::vector<std::string> { "clBlack", "clMaroon", "clGreen", "clOlive", "clNavy",
            "clPurple", "clTeal", "clGray", "clSilver", "clRed", "clLime", "clYellow", "clBlue",
            "clFuchsia", "clAqua", "clWhite", "clBackground", "clWindow", "clBtnFace" }));
    EXPECT_EQ(Selected(*Form.BackListBox), "clBtnFace");
    EXPECT_EQ(Selected(*Form.FontListBox), "Times New Roman");
    EXPECT_EQ(Form.windowTitle().toStdString(), "Edit Default Font and Colors");
}

// For an unknown face the list falls back to System, and so does PickedFontName, while the sample
// still gets the name that was put. Of a name with 40 letters the sample keeps the first 31.
TEST_F(FontFormTest, AFontNameIsFoundIgnoringCaseOrSystemIsSelected)
{
    const std::string longName(40, 'N');
    struct Case {
        std::string Put;
        std::string Selected;
        std::string Sample;
    };
    const std::vector<Case> cases = {
        { "Courier New", "Courier New", "Courier New" },
        { "courier NEW", "Courier New", "Courier New" },
        { "No Such Face", "System", "No Such Face" },
        { longName, "System", longName.substr(0, 31) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Put);
        Form.PutFontName(c.Put);
        EXPECT_EQ(Selected(*Form.FontListBox), c.Selected);
        EXPECT_EQ(Form.PickedFontName(), c.Selected);
        EXPECT_EQ(Form.FontViewer->DefFontName(), c.Sample);
    }
}

// The spin edit shows only 6 to 24, but ChosenFontSize keeps the number put. 30 is shown as 24 and
// reaches the sample as 30; 3 is shown as 6, stays 3 as the choice and reaches the sample as 6. A
// change that the spin edit makes while limiting the value must therefore not overwrite the
// choice.
TEST_F(FontFormTest, SizesOutOfRangeAreShownWithinItAndStayAsPut)
{
    struct Case {
        int16_t Put;
        int Shown;
        int16_t Sample;
    };
    for (const Case& c : { Case { 30, 24, 30 }, Case { 3, 6, 6 }, Case { 24, 24, 24 },
             Case { 6, 6, 6 }, Case { 15, 15, 15 } }) {
        SCOPED_TRACE(c.Put);
        Form.PutFontSize(c.Put);
        EXPECT_EQ(Form.FontSizeEdit->value(), c.Shown);
        EXPECT_EQ(Form.ChosenFontSize, c.Put);
        EXPECT_EQ(Form.FontViewer->DefFontSize(), c.Sample);
    }
    // The user's own choice in the spin edit.
    Form.FontSizeEdit->setValue(18);
    EXPECT_EQ(Form.ChosenFontSize, 18);
    EXPECT_EQ(Form.FontViewer->DefFontSize(), 18);
}

// The cases share one form, so the counts build up from 19. The first 0x123456 makes 20 and
// clHighlight 21; the second 0x123456 finds its row again, and clYellow was there from the start.
TEST_F(FontFormTest, ABackgroundWithoutAChoiceIsAddedOnceUnderItsName)
{
    struct Case {
        TColor Put;
        std::string Name;
        int Count;
    };
    for (const Case& c :
        { Case { 0x123456, "$00123456", 20 }, Case { clHighlight, "clHighlight", 21 },
            Case { 0x123456, "$00123456", 21 }, Case { clYellow, "clYellow", 21 } }) {
        SCOPED_TRACE(c.Name);
        Form.PutBackground(c.Put);
        EXPECT_EQ(Selected(*Form.BackListBox), c.Name);
        EXPECT_EQ(Form.BackListBox->count(), c.Count);
        EXPECT_EQ(Form.PickedBackground(), c.Put);
        EXPECT_EQ(Form.FontViewer->DefBackground(), c.Put);
    }
    // New colours go to the end, so the rows of the first nineteen do not move.
    EXPECT_EQ(Items(*Form.BackListBox).back(), "clHighlight");
}

TEST_F(FontFormTest, AColourClickChangesTheSampleAtOnceAndLeavesNoMarker)
{
    // The colour must be absent before the click, or finding it afterwards would prove nothing.
    ASSERT_EQ(PixelsOf(Sample(), clRed), 0);
    Click(*Form.FontColorGrid, 9);
    EXPECT_EQ(Form.ChosenFontColor, clRed);
    EXPECT_EQ(Form.FontViewer->DefFontColor(), clRed);
    EXPECT_FALSE(Form.FontColorGrid->ForegroundEnabled());
    EXPECT_GT(PixelsOf(Sample(), clRed), 0);

    ASSERT_EQ(PixelsOf(Sample(), clFuchsia), 0);
    Click(*Form.HotSpotColorGrid, 13);
    EXPECT_EQ(Form.ChosenLinkColor, clFuchsia);
    EXPECT_EQ(Form.FontViewer->DefHotSpotColor(), clFuchsia);
    EXPECT_FALSE(Form.HotSpotColorGrid->ForegroundEnabled());
    EXPECT_GT(PixelsOf(Sample(), clFuchsia), 0);
    // The text kept its colour.
    EXPECT_EQ(Form.ChosenFontColor, clRed);
}

TEST_F(FontFormTest, ListChoicesReachTheSample)
{
    // Choosing a row in code raises the same change signal as a pick by the user, and the sample
    // has to follow it.
    Form.BackListBox->setCurrentRow(11);
    EXPECT_EQ(Form.FontViewer->DefBackground(), clYellow);
    EXPECT_GT(PixelsOf(Sample(), clYellow), 0);

    const auto courier = Form.FontListBox->findItems("Courier New", Qt::MatchExactly);
    ASSERT_EQ(courier.size(), 1);
    Form.FontListBox->setCurrentItem(courier[0]);
    EXPECT_EQ(Form.FontViewer->DefFontName(), "Courier New");
    EXPECT_EQ(Form.PickedFontName(), "Courier New");
}

// Changes all five values after the form is shown, then expects one press of Reset to bring every
// one back in the form and in the sample.
TEST_F(FontFormTest, ResetReturnsToTheValuesWhenShownNotToTheProgramsDefaults)
{
    ShowAgainWithCourierTen();

    Form.FontSizeEdit->setValue(22);
    Form.FontListBox->setCurrentItem(Form.FontListBox->findItems("System", Qt::MatchExactly)[0]);
    Click(*Form.FontColorGrid, 9);
    Click(*Form.HotSpotColorGrid, 13);
    Form.BackListBox->setCurrentRow(0);
    // A Put call on a visible form changes the value in force but not the one Reset returns to,
    // which stays clWhite. It also adds a row, so Reset has to find clWhite in a longer list.
    Form.PutBackground(0x123456);

    QTest::mouseClick(Form.ResetButton, Qt::LeftButton);

    EXPECT_TRUE(Form.isVisible());
    EXPECT_EQ(Form.PickedFontName(), "Courier New");
    EXPECT_EQ(Form.ChosenFontSize, 10);
    EXPECT_EQ(Form.FontSizeEdit->value(), 10);
    EXPECT_EQ(Form.ChosenFontColor, clGreen);
    EXPECT_EQ(Form.ChosenLinkColor, clPurple);
    EXPECT_EQ(Form.PickedBackground(), clWhite);
    EXPECT_EQ(Form.FontViewer->DefFontName(), "Courier New");
    EXPECT_EQ(Form.FontViewer->DefFontSize(), 10);
    EXPECT_EQ(Form.FontViewer->DefFontColor(), clGreen);
    EXPECT_EQ(Form.FontViewer->DefHotSpotColor(), clPurple);
    EXPECT_EQ(Form.FontViewer->DefBackground(), clWhite);
}

// Picks rows with real mouse clicks instead of setting them in code, so the list's own handling of
// the mouse is tested too.
TEST_F(FontFormTest, TheListsAnswerTheMouseAsTheKeys)
{
    ClickItem(*Form.FontListBox, "Courier New");
    EXPECT_EQ(Selected(*Form.FontListBox), "Courier New");
    EXPECT_EQ(Form.PickedFontName(), "Courier New");
    EXPECT_EQ(Form.FontViewer->DefFontName(), "Courier New");

    EXPECT_EQ(PixelsOf(Sample(), clYellow), 0);
    ClickItem(*Form.BackListBox, "clYellow");
    EXPECT_EQ(Selected(*Form.BackListBox), "clYellow");
    EXPECT_EQ(Form.PickedBackground(), clYellow);
    EXPECT_EQ(Form.FontViewer->DefBackground(), clYellow);
    EXPECT_GT(PixelsOf(Sample(), clYellow), 0);

    // The keys go on from the row the mouse chose.
    QTest::keyClick(Form.BackListBox, Qt::Key_Down);
    // clBlue is the row below clYellow.
    EXPECT_EQ(Form.PickedBackground(), clBlue);
    EXPECT_EQ(Form.FontViewer->DefBackground(), clBlue);
}

// Nothing has changed since the form was shown, so the first press goes on to the built-in
// defaults, the same values the fixture's constructor puts. Those differ from the values when
// shown, so the second press returns to Courier New and its colours. Reset thus goes back and
// forth between the two sets.
TEST_F(FontFormTest, ResetWithTheValuesWhenShownInForceBringsTheBuiltInDefaults)
{
    ShowAgainWithCourierTen();

    QTest::mouseClick(Form.ResetButton, Qt::LeftButton);
    EXPECT_EQ(Form.PickedFontName(), "Times New Roman");
    EXPECT_EQ(Form.ChosenFontSize, 12);
    EXPECT_EQ(Form.ChosenFontColor, clBtnText);
    EXPECT_EQ(Form.ChosenLinkColor, clBlue);
    EXPECT_EQ(Form.PickedBackground(), clBtnFace);
    EXPECT_EQ(Form.FontViewer->DefFontName(), "Times New Roman");
    EXPECT_EQ(Form.FontViewer->DefBackground(), clBtnFace);

    // Pressed again, the values when shown come back.
    QTest::mouseClick(Form.ResetButton, Qt::LeftButton);
    EXPECT_EQ(Form.PickedFontName(), "Courier New");
    EXPECT_EQ(Form.ChosenFontSize, 10);
    EXPECT_EQ(Form.ChosenFontColor, clGreen);
    EXPECT_EQ(Form.ChosenLinkColor, clPurple);
    EXPECT_EQ(Form.PickedBackground(), clWhite);
}

TEST_F(FontFormTest, OkAndCancelEndTheDialog)
{
    QTest::mouseClick(Form.OKButton, Qt::LeftButton);
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    // Accepting has hidden the dialog, so it is shown again for the second click.
    Form.show();
    QTest::mouseClick(Form.Cancel, Qt::LeftButton);
    EXPECT_EQ(Form.result(), QDialog::Rejected);
    // The default button is the one that Enter presses.
    EXPECT_TRUE(Form.OKButton->isDefault());
}

// Takes each colour to its text and back. A colour without a name becomes "$" and eight hex
// digits, so 0x123456 gives "$00123456". SystemColor(30) has no name either: "$FFFFFFE1" is -31 as
// a signed 32-bit number, and reading it must give the negative value back.
TEST(ColorNamesTest, NamesAndNumbersBothWays)
{
    struct Case {
        TColor Color;
        std::string Name;
    };
    for (const Case& c : { Case { clBlack, "clBlack" }, Case { clNavy, "clNavy" },
             Case { clWhite, "clWhite" }, Case { clBtnFace, "clBtnFace" },
             Case { clBtnHighlight, "clBtnHighlight" }, Case { 0x123456, "$00123456" },
             Case { 0x00ABCDEF, "$00ABCDEF" }, Case { SystemColor(30), "$FFFFFFE1" } }) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ColorToString(c.Color), c.Name);
        EXPECT_EQ(StringToColor(c.Name), c.Color);
    }
    EXPECT_EQ(NamedColors.size(), 37u);
    // Names are read in any case, and numbers as hex after "$" or as decimal, with a minus sign
    // allowed in decimal only.
    EXPECT_EQ(StringToColor("CLRED"), clRed);
    EXPECT_EQ(StringToColor("$ff"), 0xFF);
    EXPECT_EQ(StringToColor("255"), 255);
    EXPECT_EQ(StringToColor("-16"), clBtnFace);
    // Text that is empty, has stray characters or does not fit in 32 bits gives no value at all,
    // not a number cut short.
    for (const char* bad : { "", "$", "clNoSuch", "12x", "$12345678901", "$-1", "99999999999" }) {
        EXPECT_FALSE(StringToColor(bad).has_value()) << bad;
    }
}

} // namespace
