/*
 * Checks that a page handed over by the editor appears in a browser window that was created with a
 * file argument but not yet shown. The fixture writes both pages to a temporary folder before it
 * makes the window; each test then calls ShowPage and reads the state of the viewer and the
 * window. The window loads its argument's file when it is shown, so that file comes first in the
 * visited list and the edited page, if there is one, second.
 */
#include "BrowserTest.h"

#include "app/BrowserPreview.h"
#include "images/Resources.h"
#include "viewer/Pageview.h"

#include <QAction>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The browser window as the program makes it, hidden, started with a file
// argument, and shown by an editor's "&HTML" through the preview.
class BrowserPreviewTest : public ::testing::Test {
protected:
    BrowserPreviewTest()
    {
        InitLayoutEngine();
        Write("START.HTM", "<title>Start</title>Start");
        Write("WEB/INDEX.HTM", "<title>Edited page</title>Edited");
        Form = std::make_unique<TForm1>(QStringList { Path("START.HTM") });
    }

    QString Path(const std::string& relative) const
    {
        return Dir.filePath(QString::fromStdString(relative));
    }

    void Write(const std::string& relative, const std::string& content)
    {
        const std::filesystem::path path = Path(relative).toStdString();
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // Members are destroyed in reverse order, so the window goes first, while its folder, the
    // message recorder and the screen still exist.
    TQtScreenScope Screen;
    TMessageRecorder Messages;
    QTemporaryDir Dir;
    std::unique_ptr<TForm1> Form;
};

TEST_F(BrowserPreviewTest, TheEditorsPageIsShownAfterTheArgumentsFile)
{
    ASSERT_FALSE(Form->isVisible());
    // The constructor only keeps the argument; nothing is loaded before the show.
    EXPECT_TRUE(Form->Viewer->ShownFile().empty());
    TBrowserPreview preview(*Form);

    preview.ShowPage(Path("WEB/INDEX.HTM"));

    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->Viewer->ShownFile(), Path("WEB/INDEX.HTM").toStdString());
    EXPECT_EQ(Form->windowTitle().toStdString(), "Edited page");
    EXPECT_EQ(Form->OpenDialog.InitialDir, Path("WEB"));
    EXPECT_TRUE(Form->Reload->isEnabled());
    EXPECT_TRUE(Form->Print1->isEnabled());
    // START.HTM and then the edited page, which is why one step back below leads to START.HTM.
    ASSERT_EQ(Form->Viewer->VisitedList().size(), 2u);
    EXPECT_TRUE(Form->BackButton->isEnabled());

    Form->BackButton->click();
    EXPECT_EQ(Form->Viewer->ShownFile(), Path("START.HTM").toStdString());
    EXPECT_TRUE(Messages.Texts.empty());
}

TEST_F(BrowserPreviewTest, APageNeverSavedShowsTheWindowAndOpensNothing)
{
    TBrowserPreview preview(*Form);
    // An empty name still shows the window, and so loads the argument's file, but adds no entry of
    // its own.
    preview.ShowPage(QString());
    EXPECT_TRUE(Form->isVisible());
    // Only the argument's file, which the show loaded.
    EXPECT_EQ(Form->Viewer->ShownFile(), Path("START.HTM").toStdString());
    EXPECT_EQ(Form->Viewer->VisitedList().size(), 1u);
    EXPECT_TRUE(Messages.Texts.empty());
}

} // namespace
