/*
 * Checks that files dropped on the frame, on an editor's text or on the browser's viewer are
 * opened, and that web addresses are not. The drag is imitated by sending the enter and drop
 * events directly to the widget, and the tests then look at the windows and texts that result. The
 * editor tests use the frame fixture and the last one the browser fixture.
 */
#include "BrowserTest.h"
#include "FrameFixture.h"

#include "app/Mdiedit.h"
#include "app/SourceMemo.h"
#include "viewer/Pageview.h"

#include <QDir>
#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace {

// Drags the names over the widget and drops them there, as a file manager
// does; answers whether the drag was taken.
bool DropUrls(QWidget& target, const QList<QUrl>& urls)
{
    // The events keep only a pointer to this data, so it must outlive both of them; sendEvent
    // returns after the event has been handled.
    QMimeData data;
    data.setUrls(urls);
    const QPoint place(10, 10);
    QDragEnterEvent enter(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    // Qt sends no drop to a widget that refused the enter, so the imitation stops here too.
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

QList<QUrl> LocalUrls(const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls.append(QUrl::fromLocalFile(path));
    }
    return urls;
}

} // namespace

TEST_F(FrameTest, DroppedFilesOpenEachInAnEditor)
{
    WriteFile("one.htm", "<P>one\r\n");
    WriteFile("two.txt", "two");
    QDir(Folder.path()).mkdir("folder");
    // Four names are dropped and two editors result: the folder and the web address are passed
    // over without a message and do not stop the files from opening.
    QList<QUrl> urls = LocalUrls({ PathOf("one.htm"), PathOf("folder"), PathOf("two.txt") });
    urls.append(QUrl("http://example.com/page.htm"));
    ASSERT_TRUE(DropUrls(*Frame->MdiArea->viewport(), urls));

    const std::vector<TEditForm*> editors = Frame->Editors();
    ASSERT_EQ(editors.size(), 2u);
    // The frontmost is the last opened.
    EXPECT_EQ(editors[0]->FileName, PathOf("two.txt"));
    EXPECT_EQ(editors[0]->windowTitle(), "two.txt");
    // The file's CR LF becomes a single newline in the memo, and this conversion does not mark the
    // document as modified.
    EXPECT_EQ(MemoText(*editors[1]), "<P>one\n");
    EXPECT_FALSE(editors[1]->Memo1->document()->isModified());
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(FrameTest, AFileDroppedOnAnEditorOpensAnotherAndNoNameIsTakenForText)
{
    TEditForm* editor = Frame->NewChild();
    // Text widgets insert dropped addresses as text by default, so the skeleton is kept to show
    // that this memo was left alone.
    const QString skeleton = MemoText(*editor);
    WriteFile("page.htm", "page");
    // The viewport is the target because it is the part of a scrolling widget that receives drops.
    ASSERT_TRUE(DropUrls(*editor->Memo1->viewport(), LocalUrls({ PathOf("page.htm") })));
    EXPECT_EQ(Frame->Editors().size(), 2u);
    EXPECT_EQ(MemoText(*Frame->ActiveEditor()), "page");
    EXPECT_EQ(MemoText(*editor), skeleton);

    // Only web addresses: nothing to open, and the drag is refused.
    EXPECT_FALSE(DropUrls(*Frame->MdiArea->viewport(), { QUrl("http://example.com/") }));
    EXPECT_EQ(Frame->Editors().size(), 2u);
}

TEST_F(BrowserTest, ADroppedPageIsShownAsOpenShowsIt)
{
    const std::string page = WriteFile("page.htm", "<TITLE>Dropped</TITLE><P>text");
    // Here the viewer itself takes the drop, and the page's title and the enabled Reload show that
    // it was fully opened.
    ASSERT_TRUE(DropUrls(*Form->Viewer, LocalUrls({ QString::fromStdString(page) })));
    EXPECT_EQ(Form->Viewer->ShownFile(), page);
    EXPECT_EQ(Form->windowTitle(), "Dropped");
    EXPECT_TRUE(Form->Reload->isEnabled());
    EXPECT_TRUE(Messages.Texts.empty());
}
