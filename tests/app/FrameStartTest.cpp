/*
 * Checks what a user meets at the start: files named on the command line, the layout of the first
 * windows, and the page a new editor holds. OpenFiles is called on the frame and its editors are
 * read from the front window back, with failures seen in the recorded messages. The layout test
 * compares the rectangles of menus, panel and buttons with those of the widgets around them. The
 * skeleton test feeds the memo's text to a small tag scanner and compares the nesting it reports.
 */
#include "FrameFixture.h"

#include "app/Demounit.h"
#include "app/FrameTexts.h"
#include "app/Mdiedit.h"
#include "app/SourceMemo.h"
#include "viewer/Pageview.h"

#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolButton>

#include <string>
#include <vector>

namespace {

QMdiSubWindow* WindowOf(TEditForm& editor)
{
    // The cast gives null when the editor's parent is not an MDI subwindow, which the caller
    // asserts before using the result.
    return qobject_cast<QMdiSubWindow*>(editor.parentWidget());
}

TEST_F(FrameTest, EachFileOfTheCommandLineOpensInAnEditor)
{
    WriteFile("one.htm", "<title>One</title>first");
    WriteFile("two.html", "second");
    Frame->OpenFiles({ PathOf("one.htm"), PathOf("two.html") });

    const std::vector<TEditForm*> editors = Frame->Editors();
    ASSERT_EQ(editors.size(), 2u);
    // The last opened is in front.
    EXPECT_EQ(editors[0]->windowTitle(), "two.html");
    EXPECT_EQ(MemoText(*editors[0]), "second");
    EXPECT_EQ(editors[1]->windowTitle(), "one.htm");
    EXPECT_EQ(editors[1]->FileName, PathOf("one.htm"));
    EXPECT_EQ(MemoText(*editors[1]), "<title>One</title>first");
    EXPECT_TRUE(Messages.Shown.empty());

    // The first is still the browser window's start page.
    TForm1 browser({ PathOf("one.htm"), PathOf("two.html") });
    browser.show();
    EXPECT_EQ(browser.Viewer->ShownFile(), PathOf("one.htm").toStdString());
    EXPECT_EQ(browser.windowTitle(), "One");
}

TEST_F(FrameTest, AFileOfTheCommandLineThatCannotBeReadIsReportedAndTheOthersOpen)
{
    WriteFile("there.htm", "there");
    Frame->OpenFiles({ PathOf("missing.htm"), PathOf("there.htm") });
    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_NE(Messages.Shown[0].Text.find("missing.htm"), std::string::npos);
    // The missing file keeps an editor too, so there are two, and the readable one, opened last,
    // comes first.
    ASSERT_EQ(Frame->Editors().size(), 2u);
    EXPECT_EQ(MemoText(*Frame->Editors()[0]), "there");
}

TEST_F(FrameTest, TheFrameOpensWithItsWholeMenuBarAndAnEditorWithItsWholePanel)
{
    TEditForm* editor = Frame->NewChild();
    editor->Tools1->trigger();
    // Lets pending layout and show events run, so the rectangles read below are settled.
    QCoreApplication::processEvents();

    QMenuBar* bar = Frame->menuBar();
    ASSERT_EQ(bar->actions().size(), 10);
    for (QAction* menu : bar->actions()) {
        const QRect place = bar->actionGeometry(menu);
        EXPECT_FALSE(place.isEmpty()) << menu->text().toStdString();
        EXPECT_TRUE(bar->rect().contains(place)) << menu->text().toStdString();
    }
    // No chevron hides the last menus.
    for (const QToolButton* button : bar->findChildren<QToolButton*>()) {
        EXPECT_FALSE(button->isVisible());
    }

    QMdiSubWindow* window = WindowOf(*editor);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Frame->MdiArea->viewport()->rect().contains(window->geometry()));
    EXPECT_FALSE(window->isMaximized());
    ASSERT_TRUE(editor->Panel1->isVisible());
    EXPECT_TRUE(editor->rect().contains(editor->Panel1->geometry()))
        << editor->width() << " x " << editor->height();
    for (const QToolButton* button : editor->Panel1->findChildren<QToolButton*>()) {
        // A button's own geometry is relative to its parent, so its corner is mapped into the
        // editor's coordinates first.
        const QRect place(button->mapTo(editor, QPoint(0, 0)), button->size());
        EXPECT_TRUE(editor->rect().contains(place)) << button->objectName().toStdString();
    }
}

// The skeleton's tags nest: each closing tag closes the innermost open one,
// HR stands alone. Answers the open tags around each tag, outermost first.
std::vector<std::pair<QString, QStringList>> Nesting(const QString& page, QString& fault)
{
    std::vector<std::pair<QString, QStringList>> tags;
    QStringList open;
    // Matches bare tags only; a tag with attributes is passed over. The first capture holds the
    // slash of a closing tag and is empty for an opening one.
    static const QRegularExpression tag("<(/?)([A-Za-z0-9]+)>");
    for (const QRegularExpressionMatch& match : tag.globalMatch(page)) {
        const QString name = match.captured(2).toUpper();
        if (match.captured(1).isEmpty()) {
            // The open list is copied before the name joins it, so a tag is not listed as its own
            // parent.
            tags.push_back({ name, open });
            if (name != "HR") {
                open.append(name);
            }
        } else if (open.isEmpty() || open.takeLast() != name) {
            fault = "</" + name + "> closes nothing open";
        }
    }
    if (!open.isEmpty()) {
        fault = open.join(' ') + " left open";
    }
    return tags;
}

TEST_F(FrameTest, TheNewSkeletonIsAValidPageWithTheSameParts)
{
    const QString page = MemoText(*Frame->NewChild());
    QString fault;
    const auto tags = Nesting(page, fault);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    std::vector<std::pair<QString, QStringList>> expected = {
        { "HTML", {} },
        { "HEAD", { "HTML" } },
        { "TITLE", { "HTML", "HEAD" } },
        { "BODY", { "HTML" } },
        { "H1", { "HTML", "BODY" } },
        { "HR", { "HTML", "BODY" } },
        { "HR", { "HTML", "BODY" } },
    };
    EXPECT_EQ(tags, expected);
    // The title is text only, the blanks to type over.
    EXPECT_TRUE(SkeletonLines().contains("<TITLE>              </TITLE>"));
    // Three lines consist of a single blank and nothing else.
    EXPECT_EQ(SkeletonLines().filter(QRegularExpression("^ $")).size(), 3);
}

} // namespace
