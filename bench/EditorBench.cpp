// The source editor on the generated 1 MB page, shown at 800 x 600 with its
// colouring: opening the file through the editor's Open (target 300 ms or
// less) and a keystroke in the middle of the page, an "x" typed and the
// window brought up to date (target 16 ms or less).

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

struct TBenchEditor {
    TBenchEditor()
    {
        std::ofstream(QFile::encodeName(Page).toStdString(), std::ios::binary) << GeneratedPage();
        Frame.resize(820, 660);
        Frame.show();
        Editor = Frame.OpenChildFile(Page);
        Editor->parentWidget()->resize(800, 600);
        QCoreApplication::processEvents();
    }

    QTemporaryDir Folder;
    QString Page = Folder.filePath("page.htm");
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
