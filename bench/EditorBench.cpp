// The source editor on the generated 1 MB page, shown at 800 x 600 with its
// colouring: opening the file through the editor's Open (target 300 ms or
// less) and a keystroke in the middle of the page, an "x" typed and the
// window brought up to date (target 16 ms or less). The page with accented
// words opens as UTF-8 within 1.25 times its Windows-1252 figure.

#include "GeneratedPage.h"

#include "app/Mdiedit.h"
#include "app/Mdiframe.h"
#include "app/SourceMemo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextBlock>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

namespace {

// The page with "lorem" written "l\u00F6rem" in the bytes given for the "\u00F6".
std::string AccentedPage(const std::string& accent)
{
    std::string page = GeneratedPage();
    for (std::size_t at = page.find("lorem"); at != std::string::npos;
         at = page.find("lorem", at + 1)) {
        page.replace(at + 1, 1, accent);
    }
    return page;
}

void WritePage(const QString& name, const std::string& bytes)
{
    std::ofstream(QFile::encodeName(name).toStdString(), std::ios::binary) << bytes;
}

struct TBenchEditor {
    TBenchEditor()
    {
        WritePage(Page, GeneratedPage());
        WritePage(AnsiPage, AccentedPage("\xF6"));
        WritePage(Utf8Page, AccentedPage("\xC3\xB6"));
        Frame.resize(820, 660);
        Frame.show();
        Editor = Frame.OpenChildFile(Page);
        Editor->parentWidget()->resize(800, 600);
        QCoreApplication::processEvents();
    }

    QTemporaryDir Folder;
    QString Page = Folder.filePath("page.htm");
    QString AnsiPage = Folder.filePath("windows-1252.htm");
    QString Utf8Page = Folder.filePath("utf-8.htm");
    TFrameForm Frame;
    TEditForm* Editor = nullptr;
};

// Made in main, once the application exists.
std::unique_ptr<TBenchEditor> Bench;

void OpenPage(benchmark::State& state)
{
    for (auto _ : state) {
        Bench->Editor->Open(Bench->Page);
        QCoreApplication::processEvents();
    }
}

void OpenAccentedPage(benchmark::State& state, const QString& page)
{
    for (auto _ : state) {
        Bench->Editor->Open(page);
        QCoreApplication::processEvents();
    }
    state.SetLabel(
        Bench->Editor->Memo1->PageForm().Encoding == TEncoding::Utf8 ? "utf-8" : "windows-1252");
    Bench->Editor->Open(Bench->Page);
}

void OpenWindows1252Page(benchmark::State& state)
{
    OpenAccentedPage(state, Bench->AnsiPage);
}

void OpenUtf8Page(benchmark::State& state)
{
    OpenAccentedPage(state, Bench->Utf8Page);
}

void KeystrokeInTheMiddle(benchmark::State& state)
{
    TSourceMemo& memo = *Bench->Editor->Memo1;
    const QTextBlock middle = memo.document()->findBlockByNumber(memo.document()->blockCount() / 2);
    QTextCursor cursor(middle);
    cursor.movePosition(QTextCursor::NextWord);
    memo.setTextCursor(cursor);
    memo.centerCursor();
    memo.setFocus();
    QCoreApplication::processEvents();
    const int before = memo.document()->characterCount();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
        QCoreApplication::sendEvent(&memo, &press);
        QCoreApplication::sendEvent(&memo, &release);
        QCoreApplication::processEvents();
    }
    // Every press typed its character.
    state.counters["typed"] = memo.document()->characterCount() - before;
    state.counters["blocks"] = memo.document()->blockCount();
}

BENCHMARK(OpenPage)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenWindows1252Page)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenUtf8Page)->Unit(benchmark::kMillisecond);
BENCHMARK(KeystrokeInTheMiddle)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    Bench = std::make_unique<TBenchEditor>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bench.reset();
    return 0;
}
