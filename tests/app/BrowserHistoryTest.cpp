/*
 * Tests the browser form's handling of visited pages: opening files, the history menu, Back,
 * Forward and refresh, and the file given as an argument. Pages are written to the test's folder
 * and opened through the menu, and then buttons or menu items are used and the form is compared
 * with its viewer. The viewer's visited list, the menu's items and the enabled buttons must agree
 * after each step. Two further fixtures start the form with an argument, one naming a file and one
 * empty, since that is settled when the form is built.
 */
#include "BrowserTest.h"

#include "viewer/Pageview.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <string>
#include <vector>

namespace {

class BrowserHistoryTest : public BrowserTest {
protected:
    // Seven pages are one more than the six the viewer remembers, so opening them in turn pushes
    // the first one out.
    BrowserHistoryTest()
    {
        for (int i = 1; i <= 7; ++i) {
            const std::string name = "PAGE" + std::to_string(i);
            WriteFile(name + ".HTM", LongPage(name, 60));
        }
    }

    // The form's items are a fixed set in which unused ones are hidden, so only the visible ones
    // count as history. They are returned in menu order.
    std::vector<std::string> VisibleItems() const
    {
        std::vector<std::string> items;
        for (QAction* item : Form->VisitItems) {
            if (item->isVisible()) {
                items.push_back(item->text().toStdString());
            }
        }
        return items;
    }

    // Gives the index of the first checked item, or -1 when none is checked. As the newest page is
    // item 0, this is also how many steps back the shown page lies.
    int CheckedItem() const
    {
        for (int i = 0; i < TForm1::VisitItemCount; ++i) {
            if (Form->VisitItems[static_cast<std::size_t>(i)]->isChecked()) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(BrowserHistoryTest, AtStartNothingCanBeDoneToAPage)
{
    EXPECT_EQ(Form->windowTitle().toStdString(), "   HTML  ");
    EXPECT_FALSE(Form->BackButton->isEnabled());
    EXPECT_FALSE(Form->FwdButton->isEnabled());
    EXPECT_FALSE(Form->Reload->isEnabled());
    EXPECT_FALSE(Form->Print1->isEnabled());
    EXPECT_FALSE(Form->HistoryMenuItem->menuAction()->isVisible());
    EXPECT_TRUE(Form->ShowImages->isChecked());
    EXPECT_TRUE(Form->Viewer->ViewImages());
    EXPECT_EQ(Form->Viewer->HistoryMaxCount, 6);
}

TEST_F(BrowserHistoryTest, SevenFilesLeaveSixInTheMenuNewestFirstAndBackAndForwardWalkThem)
{
    // After PAGE6 the menu is full. PAGE7 goes in at the front and PAGE1 drops off the end,
    // leaving PAGE7 down to PAGE2, with the mark on item 0.
    for (int i = 1; i <= 7; ++i) {
        OpenThroughMenu("PAGE" + std::to_string(i) + ".HTM");
    }
    EXPECT_TRUE(Form->HistoryMenuItem->menuAction()->isVisible());
    EXPECT_EQ(VisibleItems(),
        (std::vector { PathOf("PAGE7.HTM"), PathOf("PAGE6.HTM"), PathOf("PAGE5.HTM"),
            PathOf("PAGE4.HTM"), PathOf("PAGE3.HTM"), PathOf("PAGE2.HTM") }));
    EXPECT_EQ(CheckedItem(), 0);
    EXPECT_TRUE(Form->BackButton->isEnabled());
    EXPECT_FALSE(Form->FwdButton->isEnabled());
    EXPECT_EQ(Form->windowTitle().toStdString(), "PAGE7");
    EXPECT_TRUE(Form->Reload->isEnabled());
    EXPECT_TRUE(Form->Print1->isEnabled());

    // Leave PAGE7 part of the way down; Back, then Forward returns there.
    QTest::keyClick(Form->Viewer, Qt::Key_PageDown);
    QTest::keyClick(Form->Viewer, Qt::Key_PageDown);
    const TPlaceMark left = Form->Viewer->PlaceMark();
    // At place 0 the return by Forward would prove nothing, because a freshly loaded page starts
    // there too.
    ASSERT_NE(left, 0);
    QTest::mouseClick(Form->BackButton, Qt::LeftButton);
    EXPECT_EQ(Form->Viewer->ShownFile(), PathOf("PAGE6.HTM"));
    EXPECT_EQ(Form->windowTitle().toStdString(), "PAGE6");
    EXPECT_EQ(CheckedItem(), 1);
    EXPECT_TRUE(Form->FwdButton->isEnabled());
    EXPECT_TRUE(Form->BackButton->isEnabled());

    QTest::mouseClick(Form->FwdButton, Qt::LeftButton);
    EXPECT_EQ(Form->Viewer->ShownFile(), PathOf("PAGE7.HTM"));
    EXPECT_EQ(Form->Viewer->PlaceMark(), left);
    EXPECT_EQ(CheckedItem(), 0);
    EXPECT_FALSE(Form->FwdButton->isEnabled());

    // The oldest entry through the menu: Back has nowhere further to go.
    Form->VisitItems[5]->trigger();
    EXPECT_EQ(Form->Viewer->ShownFile(), PathOf("PAGE2.HTM"));
    EXPECT_EQ(CheckedItem(), 5);
    EXPECT_FALSE(Form->BackButton->isEnabled());
    EXPECT_TRUE(Form->FwdButton->isEnabled());
    EXPECT_EQ(VisibleItems().size(), 6u);
}

TEST_F(BrowserHistoryTest, AnAmpersandInAFileNameIsShownInTheMenu)
{
    WriteFile("R&D.HTM", "<title>R&amp;D</title>Research");
    OpenThroughMenu("R&D.HTM");
    ASSERT_EQ(VisibleItems().size(), 1u);
    // In an action's text an ampersand marks a shortcut and has to be doubled to be shown.
    // iconText gives the text with those marks resolved, so it is compared with the plain path.
    EXPECT_EQ(Form->VisitItems[0]->iconText().toStdString(), PathOf("R&D.HTM"));
}

TEST_F(BrowserHistoryTest, OpenCancelledChangesNothingAndTheNextStartsInThePagesFolder)
{
    Dialogs.OpenFileName.clear();
    Form->Open1->trigger();
    EXPECT_TRUE(Form->Viewer->ShownFile().empty());
    EXPECT_FALSE(Form->Reload->isEnabled());
    EXPECT_EQ(Form->windowTitle().toStdString(), "   HTML  ");

    WriteFile("SUB/PAGE.HTM", "<title>Sub</title>Sub");
    OpenThroughMenu("SUB/PAGE.HTM");
    OpenThroughMenu("PAGE1.HTM");
    // The cancelled dialog counts as well, which makes three. The first had no page to go by and
    // started in the program's folder; the third started in SUB, where the page then shown lies.
    ASSERT_EQ(Dialogs.OpenInitialDirs.size(), 3u);
    EXPECT_EQ(Dialogs.OpenInitialDirs[0], QCoreApplication::applicationDirPath());
    EXPECT_EQ(Dialogs.OpenInitialDirs[2].toStdString(), PathOf("SUB"));
}

TEST_F(BrowserHistoryTest, AFileThatIsGoneIsReportedAndThePageStays)
{
    OpenThroughMenu("PAGE1.HTM");
    // A title no page has, so that any change of the title by the failed open would be seen.
    Form->setWindowTitle("kept");
    OpenThroughMenu("GONE.HTM");
    ASSERT_EQ(Messages.Texts.size(), 1u);
    EXPECT_EQ(Messages.Texts[0], "Can't locate file: " + PathOf("GONE.HTM"));
    EXPECT_EQ(Form->Viewer->ShownFile(), PathOf("PAGE1.HTM"));
    EXPECT_EQ(Form->windowTitle().toStdString(), "kept");
    EXPECT_TRUE(Form->Reload->isEnabled());
}

TEST_F(BrowserHistoryTest, RefreshReadsThePageAgainAtThePlaceItWasLeft)
{
    OpenThroughMenu("PAGE1.HTM");
    OpenThroughMenu("PAGE2.HTM");
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(Form->Viewer, Qt::Key_PageDown);
    }
    const TPlaceMark place = Form->Viewer->PlaceMark();
    ASSERT_NE(place, 0);
    WriteFile("PAGE2.HTM", LongPage("PAGE2 again", 60));

    QTest::mouseClick(Form->Reload, Qt::LeftButton);

    EXPECT_EQ(Form->Viewer->DocTitle(), "PAGE2 again");
    EXPECT_EQ(Form->Viewer->PlaceMark(), place);
    // Reading a page again is not a new visit: the list keeps its two entries and the page stays
    // at index 0.
    EXPECT_EQ(Form->Viewer->VisitedList().size(), 2u);
    EXPECT_EQ(Form->Viewer->VisitedIndex(), 0);
}

TEST_F(BrowserHistoryTest, ShowImagesSwitchesTheViewersImagesAndItsMark)
{
    Form->ShowImages->trigger();
    EXPECT_FALSE(Form->Viewer->ViewImages());
    EXPECT_FALSE(Form->ShowImages->isChecked());
    Form->ShowImages->trigger();
    EXPECT_TRUE(Form->Viewer->ViewImages());
    EXPECT_TRUE(Form->ShowImages->isChecked());
}

TEST_F(BrowserHistoryTest, ExitHidesTheWindowAndAShowLoadsNothingWithoutAnArgument)
{
    OpenThroughMenu("PAGE1.HTM");
    Form->Exit1->trigger();
    EXPECT_FALSE(Form->isVisible());
    Form->show();
    EXPECT_EQ(Form->Viewer->ShownFile(), PathOf("PAGE1.HTM"));
    EXPECT_EQ(Form->Viewer->VisitedList().size(), 1u);
}

// The program started with a file argument.
class BrowserArgumentTest : public BrowserTest {
protected:
    // The argument goes to the base class, which is built before any member of this one. The path
    // therefore comes from a static function, not from a member.
    BrowserArgumentTest()
        : BrowserTest({ QString::fromStdString(ArgumentFile()) })
    {
    }

    static std::string ArgumentFile()
    {
        // Being static, the folder is created once and outlives the fixture, so the constructor
        // and the test body get the same path.
        static QTemporaryDir folder;
        return folder.filePath("START.HTM").toStdString();
    }
};

TEST_F(BrowserArgumentTest, TheArgumentsFileIsLoadedAtEveryShow)
{
    // Shown before the file existed: the missing file was reported.
    ASSERT_EQ(Messages.Texts.size(), 1u);
    EXPECT_EQ(Messages.Texts[0], "Can't locate file: " + ArgumentFile());
    // The stream is a temporary: it is closed and its text written out at the end of this
    // statement, before the form is shown and reads the file.
    std::ofstream(ArgumentFile()) << "<title>Start</title>Start";

    Form->hide();
    Form->show();
    EXPECT_EQ(Form->Viewer->ShownFile(), ArgumentFile());
    EXPECT_EQ(Form->windowTitle().toStdString(), "Start");

    // An editor's page next: Back returns to the argument's file.
    WriteFile("EDITED.HTM", "<title>Edited</title>Edited");
    Form->Viewer->OpenFile(PathOf("EDITED.HTM"));
    Form->BackButton->click();
    EXPECT_EQ(Form->Viewer->ShownFile(), ArgumentFile());

    Form->Viewer->OpenFile(PathOf("EDITED.HTM"));
    // This time another page is on display, and showing the form still goes back to the argument's
    // file.
    Form->hide();
    Form->show();
    EXPECT_EQ(Form->Viewer->ShownFile(), ArgumentFile());
}

class BrowserEmptyArgumentTest : public BrowserTest {
protected:
    // One argument that is an empty string, which is not the same as no argument. It must not be
    // tried as a file name, as that would bring up the message about a missing file.
    BrowserEmptyArgumentTest()
        : BrowserTest({ QString() })
    {
    }
};

TEST_F(BrowserEmptyArgumentTest, AnEmptyArgumentLoadsNothingAndSaysNothing)
{
    EXPECT_TRUE(Messages.Texts.empty());
    EXPECT_TRUE(Form->Viewer->ShownFile().empty());
    EXPECT_TRUE(Form->isVisible());
}

} // namespace
