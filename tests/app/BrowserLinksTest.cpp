/*
 * Checks what becomes of a link: it is played as a sound, started as a program, handed to the
 * desktop or left to the viewer. Most tests call the form's HotSpotClick directly with the link's
 * text and then look at the recorders Played, Started, Opened and Messages, which show what the
 * form asked for. The last one goes the whole way, from mouse moves over the page to the started
 * program. The scheme test and the sound library's loading test need no form.
 */
#include "BrowserTest.h"

#include "app/Sounds.h"
#include "app/WebLinks.h"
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
    // The files have upper-case names while some links below are in lower case, so those links
    // pass only if the name is found on disk whatever its case. The page is opened because
    // relative links are resolved from its folder.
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
    // An empty Played, Program or Opened means that nothing of that kind may happen. Each row thus
    // also checks that a link did not take a second route.
    struct Case {
        std::string Link;
        bool Handled;
        std::string Played;
        std::string Program;
        QStringList Arguments;
        QString Opened {};
    };
    const std::vector<Case> cases = {
        // Web and mail addresses go to the desktop, whatever their extension;
        // other schemes are shown and left to the viewer.
        { "http://www.example.com/DING.WAV", true, "", "", {}, "http://www.example.com/DING.WAV" },
        { "HTTPS://Example.com/a.exe?x=1", true, "", "", {}, "https://example.com/a.exe?x=1" },
        { "ftp://example.com/CALC.EXE /X", true, "", "", {}, "ftp://example.com/CALC.EXE /X" },
        { "mailto:someone@example.com", true, "", "", {}, "mailto:someone@example.com" },
        { "news:comp.lang.pascal", false, "", "", {} },
        { "httpx://example.com/CALC.EXE", false, "", "", {} },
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
        // The recorders add up over calls, so they are emptied for each row; otherwise a sound
        // from one link would count for the next.
        Played.clear();
        Started.clear();
        Opened.clear();
        Form->Edit1->clear();
        // Starts as the opposite of what is expected, so a handler that left the flag untouched
        // would fail in both directions.
        bool handled = !c.Handled;
        Form->HotSpotClick(Form->Viewer, c.Link, handled);
        EXPECT_EQ(handled, c.Handled);
        EXPECT_EQ(Form->Edit1->text().toStdString(), c.Link);
        EXPECT_EQ(Played, c.Played.empty() ? std::vector<std::string>() : std::vector { c.Played });
        EXPECT_EQ(Opened, c.Opened.isEmpty() ? std::vector<QString>() : std::vector { c.Opened });
        // Stops the test on a wrong count, because the lines below read Started[0].
        ASSERT_EQ(Started.size(), c.Program.empty() ? 0u : 1u);
        if (!c.Program.empty()) {
            EXPECT_EQ(Started[0].Program, c.Program);
            EXPECT_EQ(Started[0].Arguments, c.Arguments);
        }
    }
}

TEST_F(BrowserLinksTest, WithoutTheSoundLibrarySoundLinksAreTakenAndNothingPlays)
{
    // Stands for a system without the sound library. The link must still count as handled, or the
    // viewer would try to open the sound file as a page.
    Form->SoundProc = nullptr;
    bool handled = false;
    Form->HotSpotClick(Form->Viewer, "SOUNDS\\DING.WAV", handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(Messages.Texts.empty());

    TSoundLibrary missing("libno-such-sound-library.so.0");
    EXPECT_FALSE(missing.Loaded());
    // Nothing is checked after this call: the test is that it returns although no library was
    // loaded.
    missing.PlaySoundFile(PathOf("PAGES/SOUNDS/DING.WAV"));
}

TEST_F(BrowserLinksTest, AProgramLinkAsksFirstAndNoIsTheDefault)
{
    const std::string calc = PathOf("PAGES/TOOLS/CALC.EXE");
    struct Case {
        std::string Link;
        TModalResult Answer;
        std::string Question;
        QStringList Started;
    };
    // Arguments are split at runs of blanks and joined with single ones for the question: "  -a
    // b" becomes the two arguments -a and b, shown as "-a b". Cancel has to act like No, so only
    // mrYes may start anything.
    const std::vector<Case> cases = {
        { "TOOLS\\CALC.EXE /X", TModalResult::mrNo,
            "Start the program " + calc + " with the arguments /X?", {} },
        { "TOOLS\\CALC.EXE  -a   b", TModalResult::mrYes,
            "Start the program " + calc + " with the arguments -a b?", { "-a", "b" } },
        { "tools/calc.exe", TModalResult::mrYes,
            "Start the program " + calc + " without arguments?", {} },
        { "tools/calc.exe", TModalResult::mrCancel,
            "Start the program " + calc + " without arguments?", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Link);
        Messages.Texts.clear();
        Messages.Defaults.clear();
        Messages.Answers = { c.Answer };
        Started.clear();
        bool handled = false;
        Form->HotSpotClick(Form->Viewer, c.Link, handled);
        EXPECT_TRUE(handled);
        EXPECT_EQ(Messages.Texts, std::vector { c.Question });
        EXPECT_EQ(Messages.Defaults, std::vector { mbNo });
        if (c.Answer == TModalResult::mrYes) {
            ASSERT_EQ(Started.size(), 1u);
            EXPECT_EQ(Started[0].Program, calc);
            EXPECT_EQ(Started[0].Arguments, c.Started);
        } else {
            EXPECT_TRUE(Started.empty());
        }
        // The address field shows the link even when the user refused to start the program.
        EXPECT_EQ(Form->Edit1->text().toStdString(), c.Link);
    }
}

TEST(WebLinksTest, TheDesktopsSchemesInAnyCase)
{
    struct Case {
        const char* Link;
        bool Web;
    };
    const Case cases[] = {
        { "http://example.com", true },
        { "HTTP://EXAMPLE.COM", true },
        { "https://example.com/a b", true },
        { "ftp://example.com", true },
        { "MailTo:someone@example.com", true },
        { "file:///tmp/page.htm", false },
        { "news:comp.lang", false },
        { "javascript:alert(1)", false },
        { "ahttp://example.com", false },
        { "http", false },
        { "C:\\http:", false },
        { "", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWebLink(c.Link), c.Web) << c.Link;
    }
    // Links are UTF-8, whatever the page's encoding, and blanks around are no part.
    EXPECT_EQ(WebLinkUrl(" http://example.com/caf\xC3\xA9 ").toString(),
        QString::fromUtf8("http://example.com/caf\u00E9"));
}

TEST(SoundLibraryTest, TheInstalledLibraryLoadsWithItsEntries)
{
    // Loads the library by hand to learn whether this machine has it. Without it the test is
    // skipped, as a failure would say nothing about the class.
    void* installed = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!installed) {
        GTEST_SKIP() << "libcanberra is not installed";
    }
    // Gives back the handle of this trial, so that the object below has to load the library for
    // itself.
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
    // The row that hit the link is y - 1 afterwards, because y is raised once more before the text
    // is looked at. If the move at 12 fills the panel, the loop ends with 13 and the press goes to
    // 12. The limit of 60 ends the search when no link is found, and the next check then fails.
    for (; y < 60 && Form->Panel1->text().isEmpty(); ++y) {
        Form->Viewer->AreaMouseMove(Qt::NoModifier, 20, y);
    }
    ASSERT_EQ(Form->Panel1->text().toStdString(), "TOOLS\\CALC.EXE /X");

    Form->Viewer->AreaMouseDown(Qt::LeftButton, Qt::NoModifier, 20, y - 1);

    ASSERT_EQ(Started.size(), 1u);
    EXPECT_EQ(Started[0].Program, PathOf("PAGES/TOOLS/CALC.EXE"));
    EXPECT_EQ(Started[0].Arguments, QStringList { "/X" });
    EXPECT_EQ(Form->Edit1->text().toStdString(), "TOOLS\\CALC.EXE /X");
    // The viewer must not treat the program as a page to load, so the page with the link is still
    // shown.
    EXPECT_EQ(Form->Viewer->ShownFile(), Page);
    EXPECT_EQ(Messages.Texts,
        std::vector<std::string> {
            "Start the program " + PathOf("PAGES/TOOLS/CALC.EXE") + " with the arguments /X?" });

    // A point well below the link's row, where the status line has to be cleared again.
    Form->Viewer->AreaMouseMove(Qt::NoModifier, 20, 200);
    EXPECT_TRUE(Form->Panel1->text().isEmpty());
}

} // namespace
