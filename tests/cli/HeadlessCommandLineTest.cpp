// The installed program run as a user runs it from a script: without a
// display, on the pages of the sample site.

#include "cli/HeadlessPrint.h"
#include "cli/HeadlessRender.h"
#include "images/ImageLibrary.h"
#include "images/Resources.h"
#include "support/MadePictures.h"
#include "surface/Screen.h"
#include "surface/qt/QtScreen.h"
#include "surface/qt/svg/QtSvgRasterizer.h"
#include "viewer/Pageview.h"
#include "viewer/QtPrinterSurface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

struct TRun {
    int Exit = -1;
    QString Out;
    QString Err;
    QByteArray OutBytes;
};

// Runs the program with the environment less the display, plus `settings`
// (NAME=VALUE). With a deadline in milliseconds, a run that has not ended by
// then is killed and has no exit status: a command that would block fails.
TRun Run(const QString& program, const QStringList& arguments, const QStringList& settings = {},
    int deadline = -1)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" }) {
        environment.remove(name);
    }
    for (const QString& setting : settings) {
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    }
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    TRun run;
    if (!process.waitForFinished(deadline)) {
        process.kill();
        process.waitForFinished(-1);
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit) {
        run.Exit = process.exitCode();
    }
    run.OutBytes = process.readAllStandardOutput();
    run.Out = QString::fromUtf8(run.OutBytes);
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TRun RunInstalled(const QStringList& arguments)
{
    return Run(TESS_INSTALLED_PROGRAM, arguments);
}

// Long enough for any of these pages on a loaded machine; only a run that
// blocks reaches it.
constexpr int Deadline = 120000;

TRun RunInstalledWithin(const QStringList& arguments, const QStringList& settings = {})
{
    return Run(TESS_INSTALLED_PROGRAM, arguments, settings, Deadline);
}

QString Example(const char* page)
{
    return QString(TESS_SOURCE_DIR "/examples/") + page;
}

// A number that a tool prints after a label, as "Pages: 2" or "height=649".
int NumberAfter(const QString& text, const QString& label)
{
    const QRegularExpressionMatch match
        = QRegularExpression(QRegularExpression::escape(label) + R"(\s*(\d+))").match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The height of the laid-out page as pagedump reports it.
int LayoutHeight(const QString& page, int layoutWidth, bool images)
{
    const TRun dump = Run(TESS_PAGEDUMP,
        { "layout", page, "--width", QString::number(layoutWidth), "--images",
            images ? "on" : "off" });
    return NumberAfter(dump.Out.section('\n', 0, 0), "document height=");
}

QString PdfInfo(const QString& pdf)
{
    return Run("pdfinfo", { pdf }).Out;
}

QString PdfText(const QStringList& arguments)
{
    return Run("pdftotext", arguments + QStringList { "-" }).Out;
}

// What laying a page out in this process takes: the screen fonts are measured
// on, the SVG drawing linked in, the placeholder pictures and the picture
// readers; the screen and drawing before are put back when it goes.
class TPagesHere {
public:
    TPagesHere()
        : FPreviousScreen(SetScreen(&FScreen))
        , FPreviousRasterizer(SetSvgRasterizer(&FRasterizer))
    {
        InitLayoutEngine();
        InitImageLibrary();
    }
    ~TPagesHere()
    {
        DoneImageLibrary();
        DoneLayoutEngine();
        SetSvgRasterizer(FPreviousRasterizer);
        SetScreen(FPreviousScreen);
    }
    TPagesHere(const TPagesHere&) = delete;
    TPagesHere& operator=(const TPagesHere&) = delete;

private:
    TQtScreen FScreen;
    TQtSvgRasterizer FRasterizer;
    TScreen* FPreviousScreen;
    TSvgRasterizer* FPreviousRasterizer;
};

// The pages that the viewer's PrintPages gives for the page on that paper.
int PrintedPages(const QString& page, QPageSize::PageSizeId paper)
{
    const TPagesHere here;
    int pages = 0;
    {
        RIRARAdevur viewer;
        viewer.SetViewImages(true);
        viewer.OpenFile(page.toStdString());
        QTemporaryFile pdf;
        EXPECT_TRUE(pdf.open());
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdfPrinter(printer, paper, pdf.fileName());
        TQtPrinterSurface surface(printer);
        TPageCounter counter(surface);
        viewer.PrintPages(1, 9999, counter);
        pages = counter.Pages();
    }
    return pages;
}

// The dynamic loader's note (LD_DEBUG=files) that it opens the library,
// named by its file or by its path.
QRegularExpression Opened(const QString& library)
{
    return QRegularExpression("file=(\\S*/)?" + QRegularExpression::escape(library) + "\\S* ");
}

// The page rendered in this process, whose readers and SVG drawing are linked
// in rather than opened from the modules beside the program.
QImage RenderedHere(const QString& page, const QString& png)
{
    {
        const TPagesHere here;
        const TCommandLine commandLine
            = ParseCommandLine({ "--render", page.toStdString(), "-o", png.toStdString() });
        EXPECT_EQ(RunRender(commandLine.Operands, commandLine), 0);
    }
    return QImage(png);
}

class HeadlessCommandLineTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return Dir.filePath(name); }

    QString WriteFile(const QString& name, const QByteArray& content) const
    {
        QFile file(PathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    QTemporaryDir Dir;
};

TEST_F(HeadlessCommandLineTest, RendersTheWholePageAtTheClientWidth)
{
    struct Case {
        const char* Page;
        int Width;
        bool Images;
        QRgb Corner;
    };
    // The top right corner shows the page's background: its BGCOLOR, its tile,
    // or the button face when pictures are off.
    const Case cases[] = {
        { "index.htm", 800, true, qRgb(255, 255, 255) },
        { "lists.htm", 640, true, qRgb(255, 255, 240) },
        { "tables.htm", 500, true, qRgb(255, 255, 255) },
        { "pictures.htm", 800, true, qRgb(250, 246, 232) },
        { "pictures.htm", 333, false, qRgb(192, 192, 192) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Page) + " at " + std::to_string(c.Width));
        const QString png = PathOf("page.png");
        QStringList arguments { "--render", Example(c.Page), "-o", png,
            "--width=" + QString::number(c.Width) };
        if (!c.Images) {
            arguments << "--no-images";
        }
        const TRun run = RunInstalled(arguments);
        EXPECT_EQ(run.Exit, 0);
        EXPECT_EQ(run.Err, "");
        const QImage picture(png);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.width(), c.Width);
        EXPECT_EQ(picture.height(), LayoutHeight(Example(c.Page), c.Width - 20, c.Images));
        EXPECT_EQ(picture.pixel(c.Width - 1, 0), c.Corner);
    }
}

TEST_F(HeadlessCommandLineTest, PrintsThePagesThatPrintPagesGives)
{
    struct Case {
        const char* Page;
        const char* Paper;
        QPageSize::PageSizeId Size;
        const char* Points;
    };
    const Case cases[] = {
        { "index.htm", nullptr, QPageSize::A4, "595 x 842 pts" },
        { "lists.htm", "a4", QPageSize::A4, "595 x 842 pts" },
        { "pictures.htm", "letter", QPageSize::Letter, "612 x 792 pts" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Page);
        const QString pdf = PathOf("page.pdf");
        QStringList arguments { "--print", Example(c.Page), "--output", pdf };
        if (c.Paper) {
            arguments << "--paper" << c.Paper;
        }
        const TRun run = RunInstalled(arguments);
        EXPECT_EQ(run.Exit, 0);
        EXPECT_EQ(run.Err, "");
        const QString info = PdfInfo(pdf);
        EXPECT_EQ(NumberAfter(info, "Pages:"), PrintedPages(Example(c.Page), c.Size));
        EXPECT_TRUE(info.contains(c.Points)) << info.toStdString();
    }
}

TEST_F(HeadlessCommandLineTest, PrintsOnePageOfARangeCutAsInTheWholePrint)
{
    const QString whole = PathOf("whole.pdf");
    const QString second = PathOf("second.pdf");
    ASSERT_EQ(RunInstalled({ "--print", Example("pictures.htm"), "-o", whole }).Exit, 0);
    ASSERT_GE(NumberAfter(PdfInfo(whole), "Pages:"), 2);
    const TRun run
        = RunInstalled({ "--print", Example("pictures.htm"), "-o" + second, "--pages", "2-2" });
    EXPECT_EQ(run.Exit, 0);
    EXPECT_EQ(NumberAfter(PdfInfo(second), "Pages:"), 1);
    const QString text = PdfText({ second });
    EXPECT_FALSE(text.trimmed().isEmpty());
    EXPECT_EQ(text, PdfText({ "-f", "2", "-l", "2", whole }));
}

// Every error is one line on standard error, exit status 1, and the output
// file as it was.
TEST_F(HeadlessCommandLineTest, ErrorsExitWithOneAndTheirMessage)
{
    const QString index = Example("index.htm");
    const QString png = PathOf("out.png");
    const QString pdf = PathOf("out.pdf");
    const QString nowhere = PathOf("no/such/folder/out.png");
    struct Case {
        QStringList Arguments;
        QString Message;
    };
    const std::vector<Case> cases = {
        { { "--render", PathOf("missing.htm"), "-o", png },
            "tessalyn: Can't locate file: " + PathOf("missing.htm") },
        { { "--print", PathOf("missing.htm"), "-o", pdf },
            "tessalyn: Can't locate file: " + PathOf("missing.htm") },
        { { "--render", index, "-o", nowhere },
            "tessalyn: cannot write " + nowhere + ": No such file or directory" },
        { { "--print", index, "-o", Dir.path() }, "tessalyn: cannot write " + Dir.path() },
        { { "--render", index, "-o", png, "--frob" }, "tessalyn: unknown option '--frob'" },
        { { "--render", index, "-x", png }, "tessalyn: unknown option '-x'" },
        { { "--render", index, "-o" }, "tessalyn: option '--output' needs a value" },
        { { "--render", index }, "tessalyn: option '--output' is needed" },
        { { "--render", "-o", png }, "tessalyn: --render needs a FILE" },
        { { "--render", index, index, "-o", png }, "tessalyn: --render takes one FILE" },
        { { "--render", index, "--print", "-o", png },
            "tessalyn: --render and --print cannot be used together" },
        { { "--render", index, "-o", png, "--width", "0" },
            "tessalyn: --width must be a whole number from 1 to 4096" },
        { { "--render", index, "-o", png, "--width=wide" },
            "tessalyn: --width must be a whole number from 1 to 4096" },
        { { "--render", index, "-o", png, "--no-images=yes" },
            "tessalyn: option '--no-images' takes no value" },
        { { "--render", index, "-o", png, "--pages", "1-2" },
            "tessalyn: option '--pages' needs --print" },
        { { "--print", index, "-o", pdf, "--pages", "3-1" },
            "tessalyn: --pages must be A-B with 1 <= A <= B <= 9999, not '3-1'" },
        { { "--print", index, "-o", pdf, "--pages", "0-2" },
            "tessalyn: --pages must be A-B with 1 <= A <= B <= 9999, not '0-2'" },
        { { "--print", index, "-o", pdf, "--pages", "2" },
            "tessalyn: --pages must be A-B with 1 <= A <= B <= 9999, not '2'" },
        { { "--print", index, "-o", pdf, "--pages", "5-10000" },
            "tessalyn: --pages must be A-B with 1 <= A <= B <= 9999, not '5-10000'" },
        { { "--print", index, "-o", pdf, "--pages", "50-60" },
            "tessalyn: nothing to print: the page ends before page 50" },
        { { "--print", index, "-o", pdf, "--paper", "a5" },
            "tessalyn: --paper must be a4 or letter" },
        { { "--width", "300" }, "tessalyn: option '--width' needs --render" },
        { { "-o", png, index }, "tessalyn: option '--output' needs --render or --print" },
        { { index },
            "tessalyn: no display to open windows on (DISPLAY and WAYLAND_DISPLAY are not set); "
            "--render and --print work without one" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        WriteFile("out.png", "old");
        WriteFile("out.pdf", "old");
        const TRun run = RunInstalled(c.Arguments);
        EXPECT_EQ(run.Exit, 1);
        EXPECT_EQ(run.Out, "");
        EXPECT_TRUE(run.Err.startsWith(c.Message)) << run.Err.toStdString();
        EXPECT_EQ(run.Err.count('\n'), 1) << run.Err.toStdString();
        for (const QString& output : { png, pdf }) {
            QFile file(output);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), "old");
        }
    }
}

// The windows and --print are handed to the program with the widgets beside
// the installed one; without it they fail with one line, the other modes work.
TEST_F(HeadlessCommandLineTest, WithoutTheWidgetProgramOnlyItsModesFail)
{
    const QString alone = PathOf("tessalyn");
    ASSERT_TRUE(QFile::copy(TESS_INSTALLED_PROGRAM, alone));
    // The modules stay beside it, as installed: the site's pictures are read.
    const QString installed = QFileInfo(TESS_INSTALLED_PROGRAM).path();
    for (const QString module : { "tessalyn-pictures.so", "tessalyn-svg.so" }) {
        ASSERT_TRUE(QFile::copy(installed + "/" + module, PathOf(module)));
    }
    const QString index = Example("index.htm");
    const QString missing = "tessalyn: cannot start " + PathOf("tessalyn-windows") + ": ";
    struct Case {
        QStringList Arguments;
        QStringList Settings;
        int Exit;
        QString Message;
    };
    const std::vector<Case> cases = {
        { { "--print", index, "-o", PathOf("out.pdf") }, {}, 1, missing },
        { { index }, { "QT_QPA_PLATFORM=offscreen" }, 1, missing },
        { { "--render", index, "-o", PathOf("out.png") }, {}, 0, "" },
        { { "--check", index }, {}, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const TRun run = ::Run(alone, c.Arguments, c.Settings, Deadline);
        EXPECT_EQ(run.Exit, c.Exit);
        if (c.Message.isEmpty()) {
            EXPECT_EQ(run.Err, "");
        } else {
            EXPECT_TRUE(run.Err.startsWith(c.Message)) << run.Err.toStdString();
            EXPECT_EQ(run.Err.count('\n'), 1) << run.Err.toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(PathOf("out.pdf")));
    EXPECT_TRUE(QFile::exists(PathOf("out.png")));
}

// JPEG, WebP and SVG pictures are read and drawn by the modules beside the
// program, which it opens only for a page that has such a picture: they show
// as with the readers linked in, and unlike a picture that cannot be read.
TEST_F(HeadlessCommandLineTest, PicturesOfTheModulesAreDrawnThroughThem)
{
    struct Case {
        const char* Fixture;
        const char* Name;
        QStringList Loaded;
        QStringList NotLoaded;
    };
    const QStringList codecs { "libjpeg.so", "libwebp.so", "libwebpdemux.so" };
    const Case cases[] = {
        { "jpeg-colour.jpg", "picture.jpg", { "tessalyn-pictures.so", "libjpeg.so" },
            { "tessalyn-svg.so", "libQt6Svg.so" } },
        { "jpeg-progressive.jpg", "picture.jpg", { "tessalyn-pictures.so", "libjpeg.so" },
            { "tessalyn-svg.so", "libQt6Svg.so" } },
        { "webp-lossy-alpha.webp", "picture.webp",
            { "tessalyn-pictures.so", "libwebp.so", "libwebpdemux.so" },
            { "tessalyn-svg.so", "libQt6Svg.so" } },
        { "webp-animated.webp", "picture.webp",
            { "tessalyn-pictures.so", "libwebp.so", "libwebpdemux.so" },
            { "tessalyn-svg.so", "libQt6Svg.so" } },
        { "svg-viewbox.svg", "picture.svg", { "tessalyn-svg.so", "libQt6Svg.so" },
            QStringList { "tessalyn-pictures.so" } + codecs },
        { "gif256.gif", "picture.gif", {},
            QStringList { "tessalyn-pictures.so", "tessalyn-svg.so", "libQt6Svg.so" } + codecs },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fixture);
        QFile::remove(PathOf(c.Name));
        ASSERT_TRUE(QFile::copy(
            QString(TESS_SOURCE_DIR "/tests/fixtures/images/") + c.Fixture, PathOf(c.Name)));
        const QString page = WriteFile("page.htm",
            QByteArray("<BODY BGCOLOR=\"#FFFFFF\"><IMG SRC=\"") + c.Name + "\"> <IMG SRC=\""
                + c.Name + "\">");
        const QString broken = WriteFile(QString("broken-") + c.Name, "no picture");
        const QString brokenPage = WriteFile("broken.htm",
            QByteArray("<BODY BGCOLOR=\"#FFFFFF\"><IMG SRC=\"broken-") + c.Name
                + "\"> <IMG SRC=\"broken-" + c.Name + "\">");

        // The dynamic loader names every library it opens. --print is the
        // widget program's, which opens the modules as well (what else it
        // opens is its widgets' business: their icons load Qt Svg).
        for (const bool render : { true, false }) {
            SCOPED_TRACE(render ? "--render" : "--print");
            const TRun run = RunInstalledWithin({ render ? "--render" : "--print", page, "-o",
                                                    PathOf(render ? "module.png" : "out.pdf") },
                { "LD_DEBUG=files" });
            EXPECT_EQ(run.Exit, 0) << run.Err.right(2000).toStdString();
            for (const QString& library : c.Loaded) {
                EXPECT_TRUE(run.Err.contains(Opened(library))) << library.toStdString();
            }
            for (const QString& library : render ? c.NotLoaded : QStringList()) {
                EXPECT_FALSE(run.Err.contains(Opened(library))) << library.toStdString();
            }
            EXPECT_FALSE(run.Err.contains("tessalyn:")) << run.Err.toStdString();
        }

        const QImage drawn(PathOf("module.png"));
        ASSERT_FALSE(drawn.isNull());
        EXPECT_EQ(drawn, RenderedHere(page, PathOf("here.png")));
        const TRun unreadable
            = RunInstalled({ "--render", brokenPage, "-o", PathOf("broken.png") });
        EXPECT_EQ(unreadable.Exit, 0) << unreadable.Err.toStdString();
        EXPECT_NE(drawn, QImage(PathOf("broken.png")));
    }
}

// A program without its modules beside it shows their pictures as pictures
// that cannot be read, says why once for each module, and draws the rest.
TEST_F(HeadlessCommandLineTest, WithoutTheModulesTheirPicturesShowUnread)
{
    const QString alone = PathOf("alone/tessalyn");
    ASSERT_TRUE(QDir().mkpath(PathOf("alone")));
    ASSERT_TRUE(QFile::copy(TESS_INSTALLED_PROGRAM, alone));
    const QString fixtures = TESS_SOURCE_DIR "/tests/fixtures/images/";
    QByteArray html = "<BODY BGCOLOR=\"#FFFFFF\">";
    QByteArray unreadHtml = html;
    for (const char* name : { "jpeg-colour.jpg", "webp-lossy.webp", "svg-sized.svg",
             "jpeg-grey.jpg", "webp-animated.webp", "svg-viewbox.svg", "gif256.gif" }) {
        ASSERT_TRUE(QFile::copy(fixtures + name, PathOf(name)));
        html += QByteArray("<IMG SRC=\"") + name + "\"> ";
        const bool ofAModule = !QByteArray(name).endsWith(".gif");
        if (ofAModule) {
            WriteFile(QString("unread-") + name, "no picture");
        }
        unreadHtml += QByteArray("<IMG SRC=\"") + (ofAModule ? "unread-" : "") + name + "\"> ";
    }
    const QString page = WriteFile("page.htm", html + "<P>The end.");
    const QString unreadPage = WriteFile("unread.htm", unreadHtml + "<P>The end.");

    const TRun run = ::Run(alone, { "--render", page, "-o", PathOf("alone.png") }, {}, Deadline);
    EXPECT_EQ(run.Exit, 0);
    const QStringList lines = run.Err.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << run.Err.toStdString();
    EXPECT_TRUE(lines[0].startsWith(
        "tessalyn: JPEG and WebP pictures cannot be read: " + PathOf("alone/tessalyn-pictures.so")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(
        "tessalyn: SVG pictures cannot be drawn: " + PathOf("alone/tessalyn-svg.so")))
        << lines[1].toStdString();

    const TRun unread = RunInstalled({ "--render", unreadPage, "-o", PathOf("unread.png") });
    EXPECT_EQ(unread.Exit, 0);
    EXPECT_EQ(unread.Err, "");
    const QImage shown(PathOf("alone.png"));
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown, QImage(PathOf("unread.png")));
    const TRun withModules = RunInstalled({ "--render", page, "-o", PathOf("modules.png") });
    EXPECT_EQ(withModules.Err, "");
    EXPECT_NE(shown, QImage(PathOf("modules.png")));
}

// What the viewer would show in a message box goes to standard error, once.
TEST_F(HeadlessCommandLineTest, ViewerMessagesGoToStandardError)
{
    QByteArray tall = "<BODY>";
    for (int line = 0; line < 2500; ++line) {
        tall += "line<BR>";
    }
    QByteArray taller = "<BODY>";
    for (int line = 0; line < 7000; ++line) {
        taller += "line<BR>";
    }
    QByteArray wide = "<TABLE BORDER=1><TR>";
    for (int column = 0; column < 40; ++column) {
        wide += "<TD>" + QByteArray::number(column);
    }
    wide += "</TABLE>after";
    struct Case {
        const char* Name;
        QByteArray Html;
        QString Message;
        int Exit;
    };
    const Case cases[] = {
        { "tall.htm", tall, "", 0 }, // 45000 pixels are shown whole
        { "taller.htm", taller,
            QString("the page is taller than %1 pixels; the picture is cut there")
                .arg(MaxPictureHeight),
            0 },
        { "wide.htm", wide, "Table has too many Columns", 0 },
        { "open.htm", "<H1>Read</H1> this <!-- and never closed",
            "Open Comment at End of HTML File", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString page = WriteFile(c.Name, c.Html);
        const QString png = PathOf("page.png");
        QFile::remove(png);
        const TRun run = RunInstalled({ "--render", page, "-o", png, "--width", "200" });
        EXPECT_EQ(run.Exit, c.Exit);
        EXPECT_EQ(run.Err, c.Message.isEmpty() ? QString() : "tessalyn: " + c.Message + "\n");
        // What was read is drawn all the same, cut at the picture's bound.
        const QImage picture(png);
        EXPECT_EQ(picture.height(), std::min(MaxPictureHeight, LayoutHeight(page, 180, true)));
        EXPECT_GT(picture.height(), 1);
    }
}

// With the test metrics a page of 200000 pixels and more is laid out whole:
// every block's top is the sum of the heights above it, past 16 bits too.
TEST_F(HeadlessCommandLineTest, LayoutDumpOfALongPageStacksEveryBlock)
{
    QByteArray html = "<BODY>";
    for (int i = 0; i < 2500; ++i) {
        html += "<H2>Part " + QByteArray::number(i) + "</H2><P>Text of part "
            + QByteArray::number(i) + "<HR><TABLE BORDER=1><TR><TD>cell<TD>" + QByteArray::number(i)
            + "</TABLE>";
    }
    const QString page = WriteFile("long.htm", html);
    const TRun dump = ::Run(TESS_PAGEDUMP, { "layout", page, "--test-metrics" });
    ASSERT_EQ(dump.Exit, 0);
    const QStringList lines = dump.Out.split('\n');
    const int height = NumberAfter(lines.front(), "document height=");
    ASSERT_GE(height, 200000);
    int blocks = 0;
    int64_t sum = 0;
    int lastTop = -1;
    for (const QString& line : lines) {
        // Blocks of the document stand at the left; what is inside them is indented.
        if (!line.startsWith('T')) {
            continue;
        }
        const int top = NumberAfter(line, " top=");
        ASSERT_EQ(top, sum) << line.toStdString();
        sum += NumberAfter(line, " height=");
        lastTop = top;
        ++blocks;
    }
    EXPECT_GT(blocks, 10000);
    EXPECT_GT(lastTop, 65536);
    EXPECT_EQ(sum, height);
}

// Past 65536 pixels no paragraph is drawn over another: the top of a long
// page is the page cut short.
TEST_F(HeadlessCommandLineTest, RendersALongPageWithTheTopOfItsFirstParagraphs)
{
    const auto paragraphs = [](int count) {
        QByteArray html = "<BODY>";
        for (int i = 0; i < count; ++i) {
            // Three lines or so at the default width.
            html += "<P>Paragraph " + QByteArray::number(i) + " of the long page"
                + QByteArray(" with words that run on").repeated(12);
        }
        return html;
    };
    const QString longPage = WriteFile("long.htm", paragraphs(1320));
    const QString shortPage = WriteFile("short.htm", paragraphs(100));
    ASSERT_GT(LayoutHeight(longPage, 780, true), 65536);
    const QString longPng = PathOf("long.png");
    const QString shortPng = PathOf("short.png");
    ASSERT_EQ(RunInstalled({ "--render", longPage, "-o", longPng }).Exit, 0);
    ASSERT_EQ(RunInstalled({ "--render", shortPage, "-o", shortPng }).Exit, 0);
    // The long picture is larger than Qt reads by default.
    QImageReader::setAllocationLimit(1024);
    const QImage whole(longPng);
    const QImage top(shortPng);
    EXPECT_EQ(whole.height(), LayoutHeight(longPage, 780, true));
    ASSERT_GT(top.height(), 100);
    EXPECT_EQ(whole.copy(0, 0, top.width(), top.height()).convertToFormat(top.format()), top);
}

TEST_F(HeadlessCommandLineTest, HelpAndVersionExitWithZero)
{
    const TRun help = RunInstalled({ "--help" });
    EXPECT_EQ(help.Exit, 0);
    EXPECT_EQ(help.Err, "");
    EXPECT_TRUE(help.Out.startsWith("Usage: tessalyn [FILE...]\n"));
    for (const char* option :
        { "--render", "--print", "--output=OUT", "--width=W", "--no-images", "--pages=A-B",
            "--paper=PAPER", "--check", "--format=FORMAT", "--external", "--version" }) {
        EXPECT_TRUE(help.Out.contains(option)) << option;
    }
    EXPECT_TRUE(help.Out.contains(QString::number(MaxPictureHeight) + " pixels"))
        << "the bound of --render";
    EXPECT_EQ(RunInstalled({ "-h" }).Out, help.Out);

    const TRun version = RunInstalled({ "--version" });
    EXPECT_EQ(version.Exit, 0);
    EXPECT_EQ(version.Out, "tessalyn " TESS_VERSION "\n");
}

// An output that is not a regular file, or that is the page read, is an
// error; the FIFO, the device node and the folder stay what they were, and
// the page keeps its text.
TEST_F(HeadlessCommandLineTest, OutputsThatAreNotRegularFilesAreLeftAsTheyAre)
{
    namespace fs = std::filesystem;
    const QString page = WriteFile("page.htm", "<H1>Kept</H1>");
    const QString fifo = PathOf("fifo");
    const QString node = PathOf("null");
    const QString folder = PathOf("folder");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(::mknod(node.toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 3)), 0)
        << "needs root";
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::link(node, PathOf("link-to-null")));
    ASSERT_TRUE(QFile::link(page, PathOf("link-to-page")));
    struct Case {
        QString Output;
        QString Reason;
    };
    const Case cases[] = {
        { fifo, "it is not a regular file" },
        { node, "it is not a regular file" },
        { PathOf("link-to-null"), "it is not a regular file" },
        { folder, "it is a folder" },
        { page, "it is the page being read" },
        { PathOf("link-to-page"), "it is the page being read" },
        { Dir.path() + "/./page.htm", "it is the page being read" },
    };
    for (const char* mode : { "--render", "--print" }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(mode) + " -o " + c.Output.toStdString());
            const TRun run = RunInstalledWithin({ mode, page, "-o", c.Output });
            EXPECT_EQ(run.Exit, 1);
            EXPECT_EQ(run.Err, "tessalyn: cannot write " + c.Output + ": " + c.Reason + "\n");
            EXPECT_EQ(run.Out, "");
        }
    }
    EXPECT_TRUE(fs::is_fifo(fifo.toStdString()));
    EXPECT_TRUE(fs::is_character_file(node.toStdString()));
    EXPECT_TRUE(fs::is_directory(folder.toStdString()));
    EXPECT_TRUE(fs::is_empty(folder.toStdString()));
    QFile kept(page);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "<H1>Kept</H1>");
}

// "-o -" writes the picture or the PDF to standard output, and nothing else.
TEST_F(HeadlessCommandLineTest, DashWritesToStandardOutput)
{
    const QString png = PathOf("page.png");
    ASSERT_EQ(RunInstalled({ "--render", Example("index.htm"), "-o", png }).Exit, 0);
    const TRun render = RunInstalledWithin({ "--render", Example("index.htm"), "-o", "-" });
    EXPECT_EQ(render.Exit, 0);
    EXPECT_EQ(render.Err, "");
    const QImage picture = QImage::fromData(render.OutBytes, "PNG");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture, QImage(png));
    EXPECT_FALSE(QFile::exists("-"));

    const TRun print = RunInstalledWithin({ "--print", Example("index.htm"), "-o-" });
    EXPECT_EQ(print.Exit, 0);
    EXPECT_TRUE(print.OutBytes.startsWith("%PDF-")) << print.OutBytes.left(20).toStdString();
    EXPECT_TRUE(print.OutBytes.trimmed().endsWith("%%EOF"));
}

// A FIFO as a page or as a picture is as good as missing, at once: nothing
// waits for a writer that never comes.
TEST_F(HeadlessCommandLineTest, AFifoIsAMissingPageOrPicture)
{
    const QString fifo = PathOf("pipe.htm");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(PathOf("pipe.gif").toLocal8Bit().constData(), 0600), 0);
    const QString png = PathOf("out.png");
    for (const char* mode : { "--render", "--print" }) {
        SCOPED_TRACE(mode);
        const TRun run = RunInstalledWithin({ mode, fifo, "-o", png });
        EXPECT_EQ(run.Exit, 1);
        EXPECT_EQ(run.Err, "tessalyn: Can't locate file: " + fifo + "\n");
    }
    EXPECT_FALSE(QFile::exists(png));
    const TRun check = RunInstalledWithin({ "--check", fifo });
    EXPECT_EQ(check.Exit, 2);
    EXPECT_EQ(check.Err, "tessalyn: --check: no file '" + fifo + "'\n");

    const QString page = WriteFile("page.htm",
        "<BODY BACKGROUND=\"pipe.gif\"><IMG SRC=\"pipe.gif\" ALT=\"pipe\"> and text"
        "<A HREF=\"pipe.htm\">a link</A>");
    const TRun render = RunInstalledWithin({ "--render", page, "-o", png });
    EXPECT_EQ(render.Exit, 0);
    EXPECT_EQ(render.Err, "");
    EXPECT_FALSE(QImage(png).isNull());
    const TRun pictures = RunInstalledWithin({ "--check", page });
    EXPECT_EQ(pictures.Exit, 1);
    EXPECT_TRUE(pictures.Out.contains("picture not found: \"pipe.gif\""))
        << pictures.Out.toStdString();
    EXPECT_TRUE(pictures.Out.contains("link target not found: \"pipe.htm\""))
        << pictures.Out.toStdString();
}

// Everything hostile at once in one page, and ten thousand distinct pictures
// of 8192 x 8192 pixels: within a budget of 300 MB one of them is decoded, the
// rest show the broken sign, and the page is read, laid out and drawn.
TEST_F(HeadlessCommandLineTest, HostilePicturesAllAtOnce)
{
    const std::string huge = HugeRleBmp(8192, 8192);
    ASSERT_TRUE(QDir().mkpath(PathOf("site/sub")));
    ASSERT_TRUE(QDir().mkpath(PathOf("site/many")));
    QByteArray html = "<TITLE>Hostile</TITLE><BODY BACKGROUND=\"pipe.gif\">";
    for (const char* name : { "x.bmp", "./x.bmp", "../site/x.bmp", "X.BMP", "sub/../x.bmp" }) {
        html += QByteArray("<IMG SRC=\"") + name + "\"> ";
    }
    WriteBytes(PathOf("site/cut.jpg").toStdString(),
        CutHugeJpeg(TESS_SOURCE_DIR "/tests/fixtures/images/jpeg-colour.jpg"));
    for (int i = 0; i < 200; ++i) {
        html += "<IMG SRC=\"" + QByteArray(i % 2 ? "./" : "") + "cut.jpg\">";
    }
    for (const char* name : { "pipe.gif", "folder", "null", "file:///dev/zero", "missing.gif" }) {
        html += QByteArray("<IMG SRC=\"") + name + "\" ALT=\"" + name + "\">";
    }
    for (int i = 0; i < 10000; ++i) {
        const std::string name = "many/p" + std::to_string(i) + ".bmp";
        WriteBytes(PathOf(QString::fromStdString("site/" + name)).toStdString(), huge);
        html += "<IMG SRC=\"" + QByteArray::fromStdString(name) + "\"> ";
    }
    html += "<P>The end.";
    WriteBytes(PathOf("site/x.bmp").toStdString(), huge);
    ASSERT_EQ(::mkfifo(PathOf("site/pipe.gif").toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(
        ::mknod(PathOf("site/null").toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_TRUE(QDir().mkdir(PathOf("site/folder")));
    const QString page = WriteFile("site/page.htm", html);

    const QString png = PathOf("page.png");
    const TRun run = RunInstalledWithin(
        { "--render", page, "-o", png, "--width", "600" }, { "TESSALYN_PICTURE_BUDGET=300000000" });
    EXPECT_EQ(run.Exit, 0);
    EXPECT_EQ(run.Err,
        "tessalyn: pictures over the memory budget of 286 MB for one page are not shown, from "
            + PathOf("site/many/p0.bmp") + " on\n");
    // Five lines of the one huge picture, then the broken signs; the size is
    // read from the file's header, as the picture is larger than Qt reads.
    const QSize size = QImageReader(png).size();
    EXPECT_EQ(size.width(), 600);
    EXPECT_GT(size.height(), 5 * 8194 + 10000 / 22 * 32);
}

} // namespace
