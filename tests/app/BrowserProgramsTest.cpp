/*
 * Checks how a link that names a program is split into arguments, confirmed by a question and
 * started as a real process. The fixture replaces the recording ExecProc of its base with
 * StartProgram and copies a script to RECORD.EXE, which writes its arguments to args.txt beside
 * it, one per line. Tests that expect a start click a link through HotSpotClick, wait for that
 * file and compare its lines. The process runs on its own, so the appearance of the file is the
 * sign that it ran.
 */
#include "BrowserTest.h"

#include "app/ProgramStarter.h"
#include "viewer/Pageview.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// Makes the test's folder the current one, as the program's folder would be,
// and restores the previous one.
class TCurrentFolder {
public:
    // The old folder is read in the initialiser, before the body changes it.
    explicit TCurrentFolder(const QString& folder)
        : FPrevious(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~TCurrentFolder() { QDir::setCurrent(FPrevious); }
    TCurrentFolder(const TCurrentFolder&) = delete;
    TCurrentFolder& operator=(const TCurrentFolder&) = delete;

private:
    QString FPrevious;
};

// Waits, without sleeping, until the file appears in its folder; gives up
// after a generous bound so that a program that never ran fails the test.
bool WaitForFile(const QString& fileName)
{
    // The folder is watched, not the file, because a file that does not exist yet cannot be. The
    // watch starts before the first check below, so a file made between that check and the loop
    // still raises a signal.
    QFileSystemWatcher watcher({ QFileInfo(fileName).absolutePath() });
    QEventLoop loop;
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&] {
        if (QFile::exists(fileName)) {
            loop.quit();
        }
    });
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    bound.start(60000);
    // A quit that comes before exec has no effect, so the loop is entered only while the file is
    // absent.
    if (!QFile::exists(fileName)) {
        loop.exec();
    }
    // The loop ends either by the file or by the 60 second bound; this last check tells which it
    // was.
    return QFile::exists(fileName);
}

QStringList LinesOf(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // A final newline leaves an empty last element, and only that one is dropped. A file holding a
    // single newline splits into two empty strings and so gives one empty line, which the test
    // without arguments relies on.
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

TEST(SplitArgumentsTest, BlanksSeparateAndNothingElseHasAMeaning)
{
    struct Case {
        std::string Tail;
        QStringList Arguments;
    };
    // Each tail is what follows the program's name in a link, with its leading blank. Quotes do
    // not group: a quoted pair of words comes out as two arguments, each keeping its one quote
    // mark.
    const std::vector<Case> cases = {
        { "", {} },
        { " ", {} },
        { " /X", { "/X" } },
        { "   a    b   ", { "a", "b" } },
        { " \"a b\" 'c d'", { "\"a", "b\"", "'c", "d'" } },
        { " ;|&>out <in", { ";|&>out", "<in" } },
        { " $(touch x) `touch y` $HOME * ~ -rf",
            { "$(touch", "x)", "`touch", "y`", "$HOME", "*", "~", "-rf" } },
        // Links are UTF-8, whatever the encoding of their page.
        { " caf\xC3\xA9 \xE2\x82\xAC",
            { QString::fromUtf8("caf\u00E9"), QString::fromUtf8("\u20AC") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tail);
        EXPECT_EQ(SplitArguments(c.Tail), c.Arguments);
    }
}

class BrowserProgramsTest : public BrowserTest {
protected:
    BrowserProgramsTest()
        : Folder(QString::fromStdString(PathOf("")))
    {
        Form->ExecProc = StartProgram;
        const std::string page = WriteFile("PAGES/INDEX.HTM", "<title>Index</title>Tools");
        // Links are resolved against the folder of the open page, so TOOLS\RECORD.EXE means
        // PAGES/TOOLS/RECORD.EXE in these tests.
        Form->Viewer->OpenFile(page);
        const QString recorder = QString::fromStdString(PathOf("PAGES/TOOLS/RECORD.EXE"));
        // QFile::copy makes no folders, so the target's folder must exist first.
        QDir().mkpath(QFileInfo(recorder).absolutePath());
        QFile::copy(TESS_FIXTURES "/app/record-args.sh", recorder);
        // The copy can only be started with the execute permission set.
        QFile::setPermissions(recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Output = QString::fromStdString(PathOf("PAGES/TOOLS/args.txt"));
    }

    // This member is destroyed before the base class removes its temporary folder, so the process
    // has left the folder by then.
    TCurrentFolder Current { QString::fromStdString(PathOf("")) };
    QString Folder;
    QString Output;
};

TEST_F(BrowserProgramsTest, ProgramsGetTheLinksArgumentsAsTextAndNothingElseRuns)
{
    // What a shell would act on, such as the semicolon, the pipe or the redirection, has to arrive
    // as plain text. The tail gives 18 arguments, as the blank inside the double quotes separates
    // too.
    const std::string link = "TOOLS\\RECORD.EXE \"a b\" ; $(touch x) `touch y` * -rf "
                             "'q' && touch z | touch w > v";
    bool handled = false;
    Form->HotSpotClick(Form->Viewer, link, handled);
    EXPECT_TRUE(handled);

    ASSERT_TRUE(WaitForFile(Output));
    EXPECT_EQ(LinesOf(Output),
        (QStringList { "\"a", "b\"", ";", "$(touch", "x)", "`touch", "y`", "*", "-rf", "'q'", "&&",
            "touch", "z", "|", "touch", "w", ">", "v" }));
    for (const char* made : { "x", "y", "z", "w", "v", "PAGES/x", "PAGES/TOOLS/y" }) {
        EXPECT_FALSE(QFile::exists(Folder + made)) << made;
    }
    // The one question before the program, answered Yes.
    ASSERT_EQ(Messages.Texts.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins with this prefix.
    EXPECT_EQ(
        Messages.Texts[0].rfind("Start the program " + PathOf("PAGES/TOOLS/RECORD.EXE"), 0), 0u);
}

TEST_F(BrowserProgramsTest, AnsweredNoNothingStartsAndYesStartsTheProgramWithItsArguments)
{
    // Used up in order: No for the first link, Yes for the second. Both links are reported as
    // handled, so a refusal does not pass the link on to be opened in another way.
    Messages.Answers = { TModalResult::mrNo, TModalResult::mrYes };
    bool handled = false;
    Form->HotSpotClick(Form->Viewer, "TOOLS\\RECORD.EXE refused", handled);
    EXPECT_TRUE(handled);
    Form->HotSpotClick(Form->Viewer, "TOOLS\\RECORD.EXE --flag value", handled);
    EXPECT_TRUE(handled);
    // Only the second ran: a first run would have started before it.
    ASSERT_TRUE(WaitForFile(Output));
    EXPECT_EQ(LinesOf(Output), (QStringList { "--flag", "value" }));
    const std::string program = "Start the program " + PathOf("PAGES/TOOLS/RECORD.EXE");
    EXPECT_EQ(Messages.Texts,
        (std::vector { program + " with the arguments refused?",
            program + " with the arguments --flag value?" }));
    // No is the default button of both questions, so accepting the default starts nothing.
    EXPECT_EQ(Messages.Defaults, (std::vector { mbNo, mbNo }));
}

TEST_F(BrowserProgramsTest, ALinkWithoutArgumentsStartsTheProgramWithNone)
{
    bool handled = false;
    // The link uses small letters and forward slashes while the file is TOOLS/RECORD.EXE, so the
    // file must be found whatever the case. The trailing blanks must not become an argument.
    Form->HotSpotClick(Form->Viewer, "tools/record.exe   ", handled);
    EXPECT_TRUE(handled);
    ASSERT_TRUE(WaitForFile(Output));
    // printf writes one empty line when it is given no arguments.
    EXPECT_EQ(LinesOf(Output), QStringList { "" });
}

TEST_F(BrowserProgramsTest, AProgramThatCannotBeStartedIsTakenAndNothingIsReported)
{
    // The three links below fail in different ways: a file that is absent, one that exists without
    // execute permission, and a name that is nothing but the extension.
    WriteFile("PAGES/TOOLS/PLAIN.EXE", "not a program");
    for (const std::string link : { "TOOLS\\MISSING.EXE /a", "TOOLS\\PLAIN.EXE", ".EXE" }) {
        SCOPED_TRACE(link);
        bool handled = false;
        Form->HotSpotClick(Form->Viewer, link, handled);
        EXPECT_TRUE(handled);
    }
    // Events still queued run here, so a report posted by a failed start would be counted below.
    Settle();
    // The three questions, answered Yes, and no report of the failed starts.
    ASSERT_EQ(Messages.Texts.size(), 3u);
    for (const std::string& text : Messages.Texts) {
        EXPECT_EQ(text.rfind("Start the program ", 0), 0u) << text;
    }
    EXPECT_TRUE(Form->isVisible());
}

} // namespace
