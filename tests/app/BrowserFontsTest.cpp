/*
 * Drives the font dialog from the browser's menu and checks how settings pass between the viewer
 * and the dialog. Each test triggers a menu action, and the handler in Dialogs.OnModal then plays
 * the user: it gets the dialog, changes or checks it, and returns the result the form acts on.
 * Expectations about the viewer come after the trigger, when the form has dealt with that result.
 * The fixture leaves a long page scrolled down, so that a lost reading position shows.
 */
#include "BrowserTest.h"

#include "app/ColorGrid.h"
#include "app/Fontdlg.h"
#include "app/Htmlabt.h"
#include "viewer/Pageview.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <string>

namespace {

class BrowserFontsTest : public BrowserTest {
protected:
    // The place must differ from the top, because a viewer that went back to the start would
    // otherwise pass the checks on PlaceMark. Four page downs in an 80-part page give that.
    BrowserFontsTest()
    {
        WriteFile("PAGE.HTM", LongPage("Page", 80));
        OpenThroughMenu("PAGE.HTM");
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(Form->Viewer, Qt::Key_PageDown);
        }
    }

    // Picks the background named name in the dialog's list, as a click does.
    static void PickBackground(TFontForm& dialog, const QString& name)
    {
        const auto found = dialog.BackListBox->findItems(name, Qt::MatchExactly);
        // A failed ASSERT returns from this helper alone, not from the handler that called it; the
        // test goes on, but is marked as failed.
        ASSERT_EQ(found.size(), 1);
        dialog.BackListBox->setCurrentItem(found[0]);
    }
};

TEST_F(BrowserFontsTest, TheDialogStartsWithTheViewersDefaults)
{
    Form->Viewer->SetDefFontColor(clMaroon);
    Form->Viewer->SetDefHotSpotColor(clTeal);
    Form->Viewer->SetDefFontSize(14);
    Dialogs.OnModal = [](QDialog& shown) {
        auto& dialog = dynamic_cast<TFontForm&>(shown);
        EXPECT_EQ(dialog.PickedFontName(), "Times New Roman");
        EXPECT_EQ(dialog.ChosenFontColor, clMaroon);
        EXPECT_EQ(dialog.ChosenLinkColor, clTeal);
        EXPECT_EQ(dialog.ChosenFontSize, 14);
        EXPECT_EQ(dialog.FontSizeEdit->value(), 14);
        EXPECT_EQ(dialog.BackListBox->currentItem()->text().toStdString(), "clBtnFace");
        EXPECT_EQ(dialog.PickedBackground(), clBtnFace);
        EXPECT_EQ(dialog.StartFontSize, 14);
        return QDialog::Rejected;
    };
    Form->FontColors1->trigger();
    // The expectations above stand inside the handler, so they would pass unnoticed if no dialog
    // came up. The count proves that one did.
    EXPECT_EQ(Dialogs.ModalCount, 1);
}

TEST_F(BrowserFontsTest, OkAppliesTheChoicesAndReadsThePageAgainAtTheSamePlace)
{
    const TPlaceMark place = Form->Viewer->PlaceMark();
    ASSERT_NE(place, 0);
    // The new title on disk is the sign that the page was read again; the number 80 keeps the
    // length, so the old place still exists.
    WriteFile("PAGE.HTM", LongPage("Page read again", 80));
    Dialogs.OnModal = [](QDialog& shown) {
        auto& dialog = dynamic_cast<TFontForm&>(shown);
        dialog.FontSizeEdit->setValue(16);
        // The colour is picked by the position of its square, not by name: square 9 must give
        // clRed and, in the other grid, square 10 clLime.
        QTest::mouseClick(
            dialog.FontColorGrid, Qt::LeftButton, {}, dialog.FontColorGrid->SquareRect(9).center());
        QTest::mouseClick(dialog.HotSpotColorGrid, Qt::LeftButton, {},
            dialog.HotSpotColorGrid->SquareRect(10).center());
        PickBackground(dialog, "clYellow");
        return QDialog::Accepted;
    };
    Form->FontColors1->trigger();

    EXPECT_EQ(Form->Viewer->DefFontSize(), 16);
    EXPECT_EQ(Form->Viewer->DefFontColor(), clRed);
    EXPECT_EQ(Form->Viewer->DefHotSpotColor(), clLime);
    EXPECT_EQ(Form->Viewer->DefBackground(), clYellow);
    EXPECT_EQ(Form->Viewer->DefFontName(), "Times New Roman");
    EXPECT_EQ(Form->Viewer->DocTitle(), "Page read again");
    EXPECT_EQ(Form->Viewer->PlaceMark(), place);
}

TEST_F(BrowserFontsTest, ANameAndAColourClickedWithTheMouseAreWhatOkApplies)
{
    // The return type is spelled out because the handler returns both a QDialog enumerator and the
    // int of result(), from which a lambda can't deduce one type.
    Dialogs.OnModal = [](QDialog& shown) -> int {
        auto& dialog = dynamic_cast<TFontForm&>(shown);
        for (QListWidget* list : { dialog.FontListBox, dialog.BackListBox }) {
            const QString text = list == dialog.FontListBox ? "Courier New" : "clAqua";
            const auto found = list->findItems(text, Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1);
            // ASSERT can't be used here, since it returns nothing and this lambda returns an int.
            // Leaving by hand keeps found[0] from being read in an empty list.
            if (found.size() != 1) {
                return QDialog::Rejected;
            }
            // The click goes to a point of the viewport, so the item must be scrolled into view
            // first; the rectangle of an item further down would lie outside.
            list->scrollToItem(found[0]);
            QTest::mouseClick(
                list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
        }
        dialog.OKButton->click();
        return dialog.result();
    };
    Form->FontColors1->trigger();
    EXPECT_EQ(Form->Viewer->DefFontName(), "Courier New");
    EXPECT_EQ(Form->Viewer->DefBackground(), clAqua);
}

TEST_F(BrowserFontsTest, CancelAfterChangesLeavesTheViewerAsItWas)
{
    const TPlaceMark place = Form->Viewer->PlaceMark();
    // The file differs from what is shown, so the title "Page" at the end proves that Cancel did
    // not even reload.
    WriteFile("PAGE.HTM", LongPage("Changed on disk", 80));
    Dialogs.OnModal = [](QDialog& shown) {
        auto& dialog = dynamic_cast<TFontForm&>(shown);
        dialog.FontSizeEdit->setValue(20);
        dialog.PutFontName("Courier New");
        QTest::mouseClick(dialog.FontColorGrid, Qt::LeftButton, {},
            dialog.FontColorGrid->SquareRect(12).center());
        PickBackground(dialog, "clWhite");
        return QDialog::Rejected;
    };
    Form->FontColors1->trigger();

    EXPECT_EQ(Form->Viewer->DefFontName(), "Times New Roman");
    EXPECT_EQ(Form->Viewer->DefFontSize(), 12);
    EXPECT_EQ(Form->Viewer->DefFontColor(), clBtnText);
    EXPECT_EQ(Form->Viewer->DefHotSpotColor(), clBlue);
    EXPECT_EQ(Form->Viewer->DefBackground(), clBtnFace);
    EXPECT_EQ(Form->Viewer->DocTitle(), "Page");
    EXPECT_EQ(Form->Viewer->PlaceMark(), place);
}

TEST_F(BrowserFontsTest, TheAboutBoxKeepsItsOwnLookWhateverTheBrowsersDefaults)
{
    Form->Viewer->SetDefFontName("Courier New");
    Form->Viewer->SetDefFontSize(20);
    Form->Viewer->SetDefFontColor(clRed);
    // A QPointer turns null when its dialog is destroyed, which is how the test sees that the form
    // does not keep the box after it closes. It would also be null had the handler not run, hence
    // the check of ModalCount beside it.
    QPointer<QDialog> about;
    Dialogs.OnModal = [&about](QDialog& shown) {
        auto& box = dynamic_cast<TAboutBox&>(shown);
        about = &box;
        EXPECT_EQ(box.Viewer->DefFontName(), "MS Sans Serif");
        EXPECT_EQ(box.Viewer->DefFontSize(), 9);
        EXPECT_EQ(box.Viewer->DefFontColor(), RGB(0, 0, 128));
        return QDialog::Accepted;
    };
    Form->About1->trigger();
    EXPECT_EQ(Dialogs.ModalCount, 1);
    EXPECT_TRUE(about.isNull());
}

} // namespace
