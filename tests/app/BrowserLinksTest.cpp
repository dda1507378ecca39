#include "BrowserTest.h"

#include "app/Sounds.h"
#include "viewer/Pageview.h"

#include <dlfcn.h>

#include <QLabel>
#include <QLineEdit>

#include <string>
#include <vector>

namespace {

// The folder as the link rule writes a DOS path of it, after a drive letter.
std::string DosFolder(const std::string& path)
{
    std::string dos = path;
    for (char& c : dos) {
        if (c == '/') {
            c = '\\';
        }
    }
    return dos;
}

// The page C:\PAGES\INDEX.HTM of the old drive, here below the test's folder,
// with the files its links name.
class BrowserLinksTest : public BrowserTest {
protected:
    BrowserLinksTest()
    {
        WriteFile("PAGES/SOUNDS/DING.WAV", "RIFF");
        WriteFile("PAGES/TOOLS/CALC.EXE", "");
        WriteFile("PAGES/OTHER.HTM", "<title>Other</title>Other");
        Page = WriteFile("PAGES/INDEX.HTM", "<title>Index</title><a name=part>Part</a>");
        Form->Viewer->OpenFile(Page);
    }

    std::string Page;
};

TEST_F(BrowserLinksTest, LinksAreTakenAsSoundsAndProgramsOrLeftToTheViewer)
{
    const std::string folder = PathOf("PAGES");
    const std::string sound = PathOf("PAGES/SOUNDS/DING.WAV");
    const std::string calc = PathOf("PAGES/TOOLS/CALC.EXE");
    // A file name longer than the 80 characters of a DOS link is not cut.
    const std::string longName = std::string(90, 'L') + ".wav";
    struct Case {
        std::string Link;
        bool Handled;
        std::string Played;
        std::string Program;
        QStringList Arguments;
    };
    const std::vector<Case> cases = {
        // Internet schemes are shown and not taken, whatever their extension.
        { "http://www.example.com/DING.WAV", false, "", "", {} },
        { "ftp://example.com/CALC.EXE /X", false, "", "", {} },
        { "mailto:someone@example.com", false, "", "", {} },
        // A drive letter, then file URLs in any case.
        { "C:" + DosFolder(folder) + "\\SOUNDS\\DING.WAV", true, sound, "", {} },
        { "file://" + folder + "/sounds/ding.wav", true, sound, "", {} },
        { "FILE:///C|" + folder + "/Sounds/Ding.Wav", true, sound, "", {} },
        // Relative to the page, lower-case extensions too.
        { "SOUNDS\\DING.WAV", true, sound, "", {} },
        { "sounds/ding.wav", true, sound, "", {} },
        { "TOOLS\\CALC.EXE /X", true, "", calc, { "/X" } },
        { "tools/calc.exe", true, "", calc, {} },
        { "TOOLS\\CALC.EXE ", true, "", calc, {} },
        { longName, true, folder + "/" + longName, "", {} },
        { "TOOLS\\CALC.EXE " + std::string(80, 'a') + " last", true, "", calc,
            { QString(80, 'a'), "last" } },
        // The viewer's own: pages, anchors and anything else.
        { "OTHER.HTM", false, "", "", {} },
        { "OTHER.HTM#part", false, "", "", {} },
        { "#part", false, "", "", {} },
        { "NOTES.TXT", false, "", "", {} },
        { "", false, "", "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Link);
        Played.clear();
        Started.clear();
        Form->Edit1->clear();
        bool handled = !c.Handled;
        Form->HotSpotClick(Form->Viewer, c.Link, handled);
        EXPECT_EQ(handled, c.Handled);
        EXPECT_EQ(Form->Edit1->text().toStdString(), c.Link);
        EXPECT_EQ(Played, c.Played.empty() ? std::vector<std::string>() : std::vector { c.Played });
        ASSERT_EQ(Started.size(), c.Program.empty() ? 0u : 1u);
        if (!c.Program.empty()) {
            EXPECT_EQ(Started[0].Program, c.Program);
            EXPECT_EQ(Started[0].Arguments, c.Arguments);
        }
    }
}

TEST_F(BrowserLinksTest, WithoutTheSoundLibrarySoundLinksAreTakenAndNothingPlays)
{
    Form->SoundProc = nullptr;
    bool handled = false;
    Form->HotSpotClick(Form->Viewer, "SOUNDS\\DING.WAV", handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(Messages.Texts.empty());

    TSoundLibrary missing("libno-such-sound-library.so.0");
    EXPECT_FALSE(missing.Loaded());
    missing.PlaySoundFile(PathOf("PAGES/SOUNDS/DING.WAV"));
}

TEST(SoundLibraryTest, TheInstalledLibraryLoadsWithItsEntries)
{
    void* installed = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!installed) {
        GTEST_SKIP() << "libcanberra is not installed";
    }
    dlclose(installed);
    const TSoundLibrary sounds;
    EXPECT_TRUE(sounds.Loaded());
}

TEST_F(BrowserLinksTest, PressingAProgramLinkStartsItAndTheViewerStays)
{
    Page = WriteFile("PAGES/INDEX.HTM",
        "<title>Index</title><a href=\"TOOLS\\CALC.EXE /X\">Calculator Calculator</a>");
    Form->Viewer->OpenFile(Page);
    Settle();
    // Down the left of the page until the status line names the link.
    int y = 0;
    for (; y < 60 && Form->Panel1->text().isEmpty(); ++y) {
        Form->Viewer->AreaMouseMove(Qt::NoModifier, 20, y);
    }
    ASSERT_EQ(Form->Panel1->text().toStdString(), "TOOLS\\CALC.EXE /X");

    Form->Viewer->AreaMouseDown(Qt::LeftButton, Qt::NoModifier, 20, y - 1);

    ASSERT_EQ(Started.size(), 1u);
    EXPECT_EQ(Started[0].Program, PathOf("PAGES/TOOLS/CALC.EXE"));
    EXPECT_EQ(Started[0].Arguments, QStringList { "/X" });
    EXPECT_EQ(Form->Edit1->text().toStdString(), "TOOLS\\CALC.EXE /X");
    EXPECT_EQ(Form->Viewer->ShownFile(), Page);
    EXPECT_TRUE(Messages.Texts.empty());

    Form->Viewer->AreaMouseMove(Qt::NoModifier, 20, 200);
    EXPECT_TRUE(Form->Panel1->text().isEmpty());
}

} // namespace
