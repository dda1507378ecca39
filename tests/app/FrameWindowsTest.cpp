/*
 * Exercises the frame's menus and child windows through the actions a user would trigger, then
 * reads back titles, checked items, geometry and recorded messages. New editors begin as modified
 * skeletons, so closing one asks a question, and the tests put the reply in Messages.Answers
 * beforehand. File dialogs are answered from queues as well, and an empty queue cancels them. Two
 * table-driven tests at the end call MergeMenus and QtNameFilter directly, without a frame.
 */
#include "FrameFixture.h"

#include "app/FrameTexts.h"
#include "app/Mdiedit.h"
#include "app/SourceMemo.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>

namespace {

QStringList MenuBarTitles(TFrameForm& frame)
{
    QStringList titles;
    for (QAction* menu : frame.menuBar()->actions()) {
        titles.append(menu->text());
    }
    return titles;
}

QStringList WindowListItems(TFrameForm& frame)
{
    // Announces the menu as about to show without opening it, so the handlers connected to that
    // signal bring the list of windows up to date before it is read.
    emit frame.Window1->aboutToShow();
    QStringList items;
    for (QAction* item : frame.Window1->actions()) {
        if (!item->isSeparator()) {
            items.append(item->text() + (item->isChecked() ? " [x]" : ""));
        }
    }
    return items;
}

const QStringList FrameBar { "&File", "&Window", "&About", "&Help" };
// The editor's own seven menus come first, its &File in place of the frame's, followed by the
// frame's last three.
const QStringList EditorBar { "&File", "&Edit", "&Character", "&View", "&HTML", "&Tools",
    "&ToolBar", "&Window", "&About", "&Help" };

} // namespace

TEST_F(FrameTest, StartsWithTheFrameMenusAndNoEditor)
{
    EXPECT_EQ(Frame->windowTitle(), "Tessalyn");
    // Never smaller than the old frame; what it holds is tested with the sizes.
    EXPECT_GE(Frame->width(), 435);
    EXPECT_GE(Frame->height(), 224);
    EXPECT_EQ(MenuBarTitles(*Frame), FrameBar);
    EXPECT_TRUE(Frame->Editors().empty());
    EXPECT_EQ(WindowListItems(*Frame), QStringList({ "&Tile", "&Cascade", "&Arrange Icons" }));
}

TEST_F(FrameTest, NewTwiceGivesTwoSkeletonsListedInTheWindowMenu)
{
    TEditForm* first = Frame->NewChild();
    TEditForm* second = Frame->NewChild();

    ASSERT_EQ(Frame->Editors().size(), 2u);
    for (TEditForm* editor : { first, second }) {
        EXPECT_EQ(MemoText(*editor), SkeletonLines().join('\n') + "\n");
        // The final "\n" leaves an empty last block, so thirteen line ends make 14 blocks.
        EXPECT_EQ(editor->Memo1->document()->blockCount(), 14);
        EXPECT_EQ(editor->Memo1->document()->findBlockByNumber(2).text(),
            "<TITLE>              </TITLE>");
        EXPECT_EQ(editor->windowTitle(), " ");
        EXPECT_TRUE(editor->FileName.isEmpty());
        // A skeleton counts as unsaved from the start, which is why closing it asks even when
        // nothing was typed.
        EXPECT_TRUE(editor->Memo1->document()->isModified());
    }
    EXPECT_EQ(Frame->ActiveEditor(), second);
    // Each entry is a number, a blank and the window title, itself one blank: "&2" and two blanks.
    // WindowListItems adds " [x]" to the checked one, which makes three blanks before the bracket.
    EXPECT_EQ(WindowListItems(*Frame),
        QStringList({ "&Tile", "&Cascade", "&Arrange Icons", "&1  ", "&2   [x]" }));
}

TEST_F(FrameTest, TheActiveEditorsMenusTakeTheFileMenusPlace)
{
    TEditForm* editor = Frame->NewChild();
    EXPECT_EQ(MenuBarTitles(*Frame), EditorBar);
    EXPECT_EQ(Frame->menuBar()->actions().first(), editor->File1->menuAction());

    // Closing the last editor gives the frame its own menus back.
    Messages.Answers = { TModalResult::mrNo };
    // The editor sits inside a subwindow, and closing that subwindow brings up the question
    // answered above.
    editor->parentWidget()->close();
    // A closed window is deleted later, not at once, so the editor list and the menu bar are read
    // after that deletion has run.
    FlushDeletes();
    EXPECT_TRUE(Frame->Editors().empty());
    EXPECT_EQ(MenuBarTitles(*Frame), FrameBar);
    EXPECT_EQ(Frame->menuBar()->actions().first(), Frame->File1->menuAction());
}

TEST_F(FrameTest, ClosingOneOfTwoEditorsLeavesTheOthersMenus)
{
    TEditForm* first = Frame->NewChild();
    TEditForm* second = Frame->NewChild();
    Messages.Answers = { TModalResult::mrNo };
    second->parentWidget()->close();
    FlushDeletes();
    ASSERT_EQ(Frame->Editors(), std::vector<TEditForm*> { first });
    EXPECT_EQ(Frame->ActiveEditor(), first);
    EXPECT_EQ(Frame->menuBar()->actions().first(), first->File1->menuAction());
}

TEST_F(FrameTest, OpenCancelledMakesNoWindow)
{
    // With nothing in OpenAnswers the file dialog is cancelled, and the result is null without a
    // message.
    EXPECT_EQ(Frame->OpenChild(), nullptr);
    EXPECT_TRUE(Frame->MdiArea->subWindowList().isEmpty());
    EXPECT_EQ(Dialogs.OpenFilters,
        QStringList({ "HTML files (*.htm *.html)|*.htm;*.html|All files (*)|*" }));
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(FrameTest, OpenShowsTheFileUnderItsName)
{
    WriteFile("page.htm", "<HTML>\r\n<BODY>Hi</BODY>\r\n");
    TEditForm* editor = OpenEditor("page.htm");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "page.htm");
    EXPECT_EQ(editor->FileName, PathOf("page.htm"));
    // The file's "\r\n" pairs arrive in the memo as single line ends, and loading leaves the text
    // unmodified with the cursor at its start.
    EXPECT_EQ(MemoText(*editor), "<HTML>\n<BODY>Hi</BODY>\n");
    EXPECT_FALSE(editor->Memo1->document()->isModified());
    EXPECT_EQ(editor->Memo1->textCursor().position(), 0);
    EXPECT_FALSE(editor->Memo1->textCursor().hasSelection());
}

TEST_F(FrameTest, AFileThatCannotBeReadIsReportedAndNeverOverwritten)
{
    // A folder bearing a page's name gives the second way to fail: the path exists but cannot be
    // read as a file.
    QDir(Folder.path()).mkdir("folder.htm");
    struct Case {
        const char* Name;
        const char* Message;
    };
    const Case cases[] = {
        { "missing.htm", "No such file or directory" },
        { "folder.htm", "it is a folder" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Emptied for each case, so the count of one below belongs to this file alone.
        Messages.Shown.clear();
        TEditForm* editor = OpenEditor(c.Name);
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(Messages.Shown.size(), 1u);
        EXPECT_EQ(Messages.Shown[0].Type, TMsgDlgType::mtError);
        EXPECT_NE(Messages.Shown[0].Text.find(c.Name), std::string::npos);
        EXPECT_NE(Messages.Shown[0].Text.find(c.Message), std::string::npos);
        // The window stays, without the file: a save asks for a name.
        EXPECT_TRUE(editor->FileName.isEmpty());
        EXPECT_EQ(MemoText(*editor), "");
        // SaveAnswers is empty, so the dialog that asks for the name is cancelled and nothing is
        // written.
        EXPECT_EQ(editor->Save1Click(), TSaveOutcome::Cancelled);
        // An empty proposal shows that the name which failed to open was not kept.
        EXPECT_EQ(Dialogs.SaveProposed.back(), "");
    }
    EXPECT_FALSE(Exists("missing.htm"));
    EXPECT_TRUE(QFileInfo(PathOf("folder.htm")).isDir());
}

TEST_F(FrameTest, AboutTogglesTheCreditsAndAnyOfThemHidesAll)
{
    const auto shown = [this] {
        return std::vector<bool> { Frame->Buttok->isVisible(), Frame->Button->isVisible(),
            Frame->Credits->isVisible() };
    };
    const std::vector<bool> all { true, true, true };
    const std::vector<bool> none { false, false, false };
    EXPECT_EQ(shown(), none);
    EXPECT_EQ(Frame->Buttok->text(), "v 4.0");
    EXPECT_EQ(Frame->Button->text(), "Tessalyn");
    EXPECT_TRUE(Frame->Button->font().bold() && Frame->Button->font().italic());
    EXPECT_EQ(Frame->Button->font().pixelSize(), 19);

    Frame->About1->trigger();
    EXPECT_EQ(shown(), all);
    // The buttons lie over the credits memo, where they can be clicked.
    for (QPushButton* button : { Frame->Buttok, Frame->Button }) {
        // childAt gives the topmost child at the point, so this fails if the memo covers a button.
        EXPECT_EQ(Frame->MdiArea->childAt(button->geometry().center()), button);
    }
    Frame->About1->trigger();
    EXPECT_EQ(shown(), none);

    // A scroll area takes mouse clicks on its viewport, so the click on the credits goes there
    // rather than to the memo itself.
    const std::vector<std::function<void()>> clicks {
        [this] { QTest::mouseClick(Frame->Buttok, Qt::LeftButton); },
        [this] { QTest::mouseClick(Frame->Button, Qt::LeftButton); },
        [this] { QTest::mouseClick(Frame->Credits->viewport(), Qt::LeftButton); },
    };
    for (const auto& click : clicks) {
        // Each click hides all three widgets, so they have to be shown anew for the next one.
        Frame->About1->trigger();
        ASSERT_EQ(shown(), all);
        click();
        EXPECT_EQ(shown(), none);
    }
}

TEST_F(FrameTest, HelpTogglesTheNotebookOnItsFirstPage)
{
    QTabWidget* notebook = Frame->TabbedNotebook1;
    EXPECT_FALSE(notebook->isVisible());
    Frame->Help1->trigger();
    EXPECT_TRUE(notebook->isVisible());
    EXPECT_EQ(notebook->currentIndex(), 0);
    ASSERT_EQ(notebook->count(), 3);
    EXPECT_EQ(notebook->tabText(0), "Concept");
    EXPECT_EQ(notebook->tabText(1), "Usage");
    EXPECT_EQ(notebook->tabText(2), "Credits");
    auto* usage = notebook->findChild<QPlainTextEdit*>("Memo2");
    ASSERT_NE(usage, nullptr);
    EXPECT_EQ(usage->toPlainText().split('\n'), UsageLines());
    EXPECT_EQ(UsageLines().size(), 14);
    EXPECT_EQ(UsageLines()[3], "or  SpeedButton  on  TollBar Panel :  empty ");
    Frame->Help1->trigger();
    EXPECT_FALSE(notebook->isVisible());
}

TEST_F(FrameTest, ClosingWithAnUnsavedEditorAsksAndCancelKeepsEverything)
{
    TEditForm* untouched = Frame->NewChild();
    // Clearing the flag makes this editor look saved, so only the other one leads to a question.
    untouched->Memo1->document()->setModified(false);
    Frame->NewChild();

    Messages.Answers = { TModalResult::mrCancel };
    EXPECT_FALSE(Frame->close());
    EXPECT_TRUE(Frame->isVisible());
    EXPECT_EQ(Frame->Editors().size(), 2u);
    ASSERT_EQ(Messages.Shown.size(), 1u);
    // The blank between the quotes is the title of an editor without a file.
    EXPECT_EQ(Messages.Shown[0].Text, "Save Changes to ' '?");
    EXPECT_EQ(Messages.Shown[0].Type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(Messages.Shown[0].Buttons, mbYes | mbNo | mbCancel);

    // "No" lets the frame close; the untouched editor is not asked.
    Messages.Answers = { TModalResult::mrNo };
    EXPECT_TRUE(Frame->close());
    EXPECT_FALSE(Frame->isVisible());
    // Counts both attempts: one question for the cancelled close and one for this close.
    EXPECT_EQ(Messages.Shown.size(), 2u);
}

TEST_F(FrameTest, ExitAsksEveryEditorBeforeAnyCloses)
{
    TEditForm* first = Frame->NewChild();
    TEditForm* second = Frame->NewChild();
    // The front editor says "No", the next one "Cancel": nothing closes.
    Messages.Answers = { TModalResult::mrNo, TModalResult::mrCancel };
    Frame->Exit1->trigger();
    EXPECT_TRUE(Frame->isVisible());
    // The list still runs from the front window back, so the refused exit changed neither the set
    // of editors nor their order.
    EXPECT_EQ(Frame->Editors(), (std::vector<TEditForm*> { second, first }));
    EXPECT_EQ(Messages.Shown.size(), 2u);
}

TEST_F(FrameTest, TileAndCascadeArrangeTheEditors)
{
    // A fixed size gives the tiles the same room whatever size the frame opened with.
    Frame->resize(800, 600);
    TEditForm* first = Frame->NewChild();
    TEditForm* second = Frame->NewChild();
    Frame->Tile1->trigger();
    const QRect a = first->parentWidget()->geometry();
    const QRect b = second->parentWidget()->geometry();
    EXPECT_FALSE(a.intersects(b));
    Frame->Cascade1->trigger();
    // Cascaded windows are offset from each other yet overlap, where tiled ones share no area.
    EXPECT_NE(first->parentWidget()->pos(), second->parentWidget()->pos());
    EXPECT_TRUE(first->parentWidget()->geometry().intersects(second->parentWidget()->geometry()));
}

TEST(MenuMergeTest, AChildReplacesItsGroupAndFitsInByGroupIndex)
{
    QAction frameFile, frameWindow, frameAbout, childFile, childEdit, childHtml;
    // The number is the group index: the frame's File has 0 and both Window and About have 9, so
    // one child menu in group 9 can displace two of them.
    const std::vector<TMenuGroup> frame { { &frameFile, 0 }, { &frameWindow, 9 },
        { &frameAbout, 9 } };
    struct Case {
        const char* Name;
        std::vector<TMenuGroup> Child;
        std::vector<QAction*> Bar;
    };
    // A child's menus push out every frame menu with the same index, and the result is ordered by
    // index. For the editor, childFile replaces frameFile at 0, the two menus of group 1 follow,
    // and the 9s stay at the end. With childEdit alone, group 0 has no rival and frameFile stays.
    const Case cases[] = {
        { "no child", {}, { &frameFile, &frameWindow, &frameAbout } },
        { "editor", { { &childFile, 0 }, { &childEdit, 1 }, { &childHtml, 1 } },
            { &childFile, &childEdit, &childHtml, &frameWindow, &frameAbout } },
        { "no file menu", { { &childEdit, 1 } },
            { &frameFile, &childEdit, &frameWindow, &frameAbout } },
        { "group of the window menu", { { &childHtml, 9 } }, { &frameFile, &childHtml } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MergeMenus(frame, c.Child), c.Bar);
    }
}

TEST(NameFilterTest, EachPatternIsShownOnce)
{
    struct Case {
        const char* Filter;
        const char* Shown;
    };
    // Names and patterns alternate, separated by "|", and each pair becomes one Qt filter, joined
    // to the next by ";;". The patterns go in parentheses with ";" turned into a blank, unless the
    // name already shows them. "Pages (*.htm)|*.html" shows a different pattern, so "(*.html)" is
    // added.
    const Case cases[] = {
        { "HTML Files (*.htm)|*.htm|Text Files (*.txt)|*.txt|All Files (*.*)|*.*",
            "HTML Files (*.htm);;Text Files (*.txt);;All Files (*.*)" },
        { "html files|*.htm|all files|*.*", "html files (*.htm);;all files (*.*)" },
        { PageFileFilter, "HTML files (*.htm *.html);;All files (*)" },
        { "Pages|*.htm;*.html", "Pages (*.htm *.html)" },
        { "Pages (*.htm)|*.html", "Pages (*.htm) (*.html)" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QtNameFilter(c.Filter), c.Shown) << c.Filter;
    }
}
