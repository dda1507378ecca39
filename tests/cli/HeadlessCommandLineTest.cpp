// The installed program run as a user runs it from a script: without a
// display, on the pages of the sample site.

#include "app/HeadlessPrint.h"
#include "app/HeadlessRender.h"
#include "images/ImageLibrary.h"
#include "images/Resources.h"
#include "surface/Screen.h"
#include "surface/qt/QtScreen.h"
#include "surface/qt/QtSvgRasterizer.h"
#include "viewer/Pageview.h"
#include "viewer/QtPrinterSurface.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TRun {
    int Exit = -1;
    QString Out;
    QString Err;
};

TRun Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" }) {
        environment.remove(name);
    }
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(-1);
    TRun run;
    if (process.exitStatus() == QProcess::NormalExit) {
        run.Exit = process.exitCode();
    }
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TRun RunInstalled(const QStringList& arguments)
{
    return Run(TESS_INSTALLED_PROGRAM, arguments);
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

// The pages that the viewer's PrintPages gives for the page on that paper.
int PrintedPages(const QString& page, QPageSize::PageSizeId paper)
{
    TQtScreen screen;
    TScreen* previous = SetScreen(&screen);
    TQtSvgRasterizer rasterizer;
    TSvgRasterizer* previousRasterizer = SetSvgRasterizer(&rasterizer);
    InitLayoutEngine();
    InitImageLibrary();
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
    SetSvgRasterizer(previousRasterizer);
    SetScreen(previous);
    return pages;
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
    EXPECT_TRUE(help.Out.startsWith("Usage: tessalyn [FILE]\n"));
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

} // namespace
