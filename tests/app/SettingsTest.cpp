/*
 * Checks that recent files, window sizes, the line number switch and the browser's default font
 * and colours outlive the windows they were set in. Choices are made through the real menus and
 * dialogs, the windows are closed or hidden, and new TFrameForm and TForm1 objects are then
 * expected to show the same values. The settings pass between them through one INI file, which the
 * last test overwrites with damaged content to see the defaults return.
 */
#include "BrowserTest.h"
#include "FrameFixture.h"

#include "app/ColorGrid.h"
#include "app/Fontdlg.h"
#include "app/Mdiedit.h"
#include "app/RecentMenu.h"
#include "app/Settings.h"
#include "app/SourceMemo.h"
#include "viewer/Pageview.h"

#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The file the program keeps its settings in, in the test's own folder.
QString SettingsFile()
{
    // QSettings is asked for the path, so it follows the configuration folder in force during the
    // test.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "tessalyn", "tessalyn").fileName();
}

void WriteSettings(const std::string& bytes)
{
    // The bytes go out by length, so NULs are kept, and the file is closed when the temporary ends
    // with this statement. An ofstream creates no folders, so the settings folder must already
    // exist.
    std::ofstream(QFile::encodeName(SettingsFile()).toStdString(), std::ios::binary) << bytes;
}

// The menu's items as its File menu shows them on opening.
QStringList RecentItems(QMenu& fileMenu, QMenu& recent)
{
    // The menu is never popped up here, so the signal that brings the list up to date is sent by
    // hand; without it the items could be stale.
    emit fileMenu.aboutToShow();
    QStringList items;
    for (const QAction* item : recent.actions()) {
        items.append(item->text());
    }
    return items;
}

class SettingsTest : public FrameTest {
protected:
    SettingsTest()
    {
        for (const char* name : { "a.htm", "b.htm", "c.htm" }) {
            WriteFile(name, name);
        }
    }

    // The browser window's defaults chosen in its dialog and confirmed.
    static void ChooseInDialog(TForm1& browser)
    {
        // Must be in place before the trigger, which runs the dialog modally: OnModal plays the
        // user and its return value closes the dialog as confirmed.
        TDialogAnswers answers;
        answers.OnModal = [](QDialog& shown) {
            // Casting to a reference throws if some other dialog comes up, so the wrong one cannot
            // pass unnoticed.
            auto& dialog = dynamic_cast<TFontForm&>(shown);
            dialog.PutFontName("Courier New");
            dialog.FontSizeEdit->setValue(17);
            // Square 9 is clRed and square 13, clicked next, is clFuchsia; the test that reads the
            // settings back relies on both.
            QTest::mouseClick(dialog.FontColorGrid, Qt::LeftButton, {},
                dialog.FontColorGrid->SquareRect(9).center());
            QTest::mouseClick(dialog.HotSpotColorGrid, Qt::LeftButton, {},
                dialog.HotSpotColorGrid->SquareRect(13).center());
            dialog.PutBackground(0x123456);
            return QDialog::Accepted;
        };
        browser.FontColors1->trigger();
    }

    TQtScreenScope Screen;
};

TEST_F(SettingsTest, TheRecentFilesAreListedInTheFramesAndTheEditorsFileMenus)
{
    EXPECT_EQ(RecentItems(*Frame->File1, *Frame->RecentFiles1), QStringList {});
    EXPECT_FALSE(Frame->RecentFiles1->isEnabled());

    OpenEditor("a.htm");
    OpenEditor("b.htm");
    TEditForm* editor = OpenEditor("c.htm");
    // Opened again, a file moves to the top and is listed once.
    OpenEditor("a.htm");
    // The order of opening was a, b, c, a, so newest first gives a, c, b. The & makes each digit
    // the item's access key.
    const QStringList listed
        = { "&1 " + PathOf("a.htm"), "&2 " + PathOf("c.htm"), "&3 " + PathOf("b.htm") };
    EXPECT_EQ(RecentItems(*Frame->File1, *Frame->RecentFiles1), listed);
    EXPECT_TRUE(Frame->RecentFiles1->isEnabled());
    EXPECT_EQ(RecentItems(*editor->File1, *editor->RecentFiles1), listed);

    // A file saved under a new name is listed too.
    TEditForm* fresh = Frame->NewChild();
    Dialogs.SaveAnswers = { PathOf("saved") };
    ASSERT_EQ(fresh->SaveAs1Click(), TSaveOutcome::Saved);
    // The name was given without an extension, and the list must hold the name the file was really
    // saved under.
    EXPECT_EQ(Settings::RecentFiles().value(0), PathOf("saved.htm"));

    // Choosing an item opens the file in an editor.
    const std::size_t before = Frame->Editors().size();
    // Called only to refresh the menu. The save put saved.htm on top, so the order is now saved,
    // a, c, b and index 2 is c.htm.
    RecentItems(*editor->File1, *editor->RecentFiles1);
    editor->RecentFiles1->actions().at(2)->trigger();
    // A file that is already open gets a further editor, and Editors() lists the newest first.
    ASSERT_EQ(Frame->Editors().size(), before + 1);
    EXPECT_EQ(Frame->Editors()[0]->FileName, PathOf("c.htm"));
}

TEST_F(SettingsTest, AtMostTheLastEightFilesAreKept)
{
    QStringList opened;
    for (int i = 0; i < 10; ++i) {
        const QString name = QString("page%1.htm").arg(i);
        WriteFile(name, "page");
        OpenEditor(name);
        opened.prepend(PathOf(name));
    }
    // Ten pages were opened, so page9 down to page2 remain and page0 and page1 have dropped out.
    EXPECT_EQ(Settings::RecentFiles(), opened.mid(0, 8));
    EXPECT_EQ(RecentItems(*Frame->File1, *Frame->RecentFiles1).size(), 8);
}

TEST_F(SettingsTest, WrittenSettingsAreReadBackByANewFrame)
{
    OpenEditor("b.htm");
    Frame->ActiveEditor()->LineNumbers1->trigger();
    EXPECT_FALSE(Frame->ActiveEditor()->Memo1->LineNumbersShown());
    Frame->resize(720, 530);
    Frame->move(30, 40);
    // Closing comes before the new frame is made, so that the size and the switched-off line
    // numbers are stored by then.
    ASSERT_TRUE(Frame->close());

    {
        // The inner scope ends this window before the second TForm1 is built, which must start
        // from the stored values.
        TForm1 browser(QStringList {});
        browser.show();
        ChooseInDialog(browser);
        browser.resize(600, 450);
        browser.hide();
    }

    TFrameForm frame;
    frame.show();
    EXPECT_EQ(frame.size(), QSize(720, 530));
    EXPECT_EQ(
        RecentItems(*frame.File1, *frame.RecentFiles1), QStringList { "&1 " + PathOf("b.htm") });
    TEditForm* editor = frame.NewChild();
    EXPECT_FALSE(editor->LineNumbers1->isChecked());
    EXPECT_FALSE(editor->Memo1->LineNumbersShown());

    TForm1 browser(QStringList {});
    browser.show();
    EXPECT_EQ(browser.size(), QSize(600, 450));
    EXPECT_EQ(browser.Viewer->DefFontName(), "Courier New");
    EXPECT_EQ(browser.Viewer->DefFontSize(), 17);
    EXPECT_EQ(browser.Viewer->DefFontColor(), clRed);
    EXPECT_EQ(browser.Viewer->DefHotSpotColor(), clFuchsia);
    EXPECT_EQ(browser.Viewer->DefBackground(), 0x123456);
}

TEST_F(SettingsTest, ADamagedSettingsFileIsIgnored)
{
    const QSize opening = Frame->size();
    OpenEditor("a.htm");
    ASSERT_TRUE(Frame->close());
    // Built before the file is damaged and with no browser settings stored, so it holds the
    // defaults that each round is compared with.
    const TForm1 untouched(QStringList {});

    // The first entry needs its length because its third byte is NUL. The sizes 2 and 100 are
    // proper numbers but must be refused all the same, and QSettings reads the unquoted comma in
    // the last font name as a list, not a string.
    const std::vector<std::string> damaged = {
        std::string("\xFF\xFE\0\x01[[[=\n\x80\x81garbage\0", 16),
        "[Frame]\nGeometry=not a geometry\n"
        "[Browser]\nGeometry=@ByteArray(\\x1\\x2)\nFontName=\nFontSize=huge\n"
        "FontColor=notacolour\nLinkColor=@Variant(\\0\\0)\nBackground=\n"
        "[Editor]\nLineNumbers=maybe\n"
        "[Files]\nRecent=@Invalid()\n",
        "[Browser]\nFontSize=2\n[Files]\nRecent=@ByteArray(abc)\n",
        "[Browser]\nFontSize=100\nFontName=Courier New, Arial\n",
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        WriteSettings(bytes);
        // Built after WriteSettings in each round, so it meets the damaged file. The recent list
        // must be empty although a.htm was opened earlier, since that entry was overwritten.
        TFrameForm frame;
        EXPECT_EQ(frame.size(), opening);
        EXPECT_TRUE(RecentItems(*frame.File1, *frame.RecentFiles1).isEmpty());
        EXPECT_TRUE(frame.NewChild()->Memo1->LineNumbersShown());
        TForm1 browser(QStringList {});
        EXPECT_EQ(browser.size(), untouched.size());
        EXPECT_EQ(browser.Viewer->DefFontName(), untouched.Viewer->DefFontName());
        EXPECT_EQ(browser.Viewer->DefFontSize(), untouched.Viewer->DefFontSize());
        EXPECT_EQ(browser.Viewer->DefFontColor(), untouched.Viewer->DefFontColor());
        EXPECT_EQ(browser.Viewer->DefHotSpotColor(), untouched.Viewer->DefHotSpotColor());
        EXPECT_EQ(browser.Viewer->DefBackground(), untouched.Viewer->DefBackground());
        EXPECT_TRUE(Messages.Shown.empty());
    }
}

} // namespace
