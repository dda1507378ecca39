/*
 * Sets up a shown viewer that measures on a recording canvas, a sink that collects its messages,
 * and helpers that feed it pages and input. Mouse positions are given in document coordinates, and
 * the drawing area's origin is subtracted to get its own. Mouse and key events are sent directly,
 * so their handlers have run when a helper returns; posted events wait for Settle.
 */
#include "ViewerFixture.h"

#include "images/ImageLibrary.h"
#include "images/Resources.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <filesystem>
#include <fstream>

TRecordingSink::TRecordingSink()
    : FPrevious(SetMessageSink(this))
{
}

TRecordingSink::~TRecordingSink()
{
    // FPrevious is the sink that was set before this one, so nested sinks must go in the reverse
    // order of their making.
    SetMessageSink(FPrevious);
}

TModalResult TRecordingSink::Show(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    Messages.push_back({ text, type });
    // mrOk wins whenever mbOK is offered; any other set of buttons gets mrYes.
    return buttons & mbOK ? TModalResult::mrOk : TModalResult::mrYes;
}

ViewerTest::ViewerTest()
{
    InitLayoutEngine();
    InitImageLibrary();
    Viewer = std::make_unique<TTestViewer>();
    Viewer->SetMeasureCanvas(std::make_unique<TRecordingCanvas>());
    Viewer->SetBorderStyle(TBorderStyle::bsNone);
    Viewer->resize(400, 300);
    Viewer->show();
    Settle();
}

ViewerTest::~ViewerTest()
{
    // The viewer goes first, while the sink, the folder and the screen scope still exist.
    Viewer.reset();
}

std::string ViewerTest::PathOf(const std::string& relative) const
{
    return Dir.filePath(QString::fromStdString(relative)).toStdString();
}

std::string ViewerTest::WriteFile(const std::string& relative, const std::string& content)
{
    const std::string path = PathOf(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is used.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

void ViewerTest::ShowText(const std::string& html)
{
    Viewer->OpenText(html.data(), static_cast<int32_t>(html.size()));
}

void ViewerTest::ShowBlocks(int count, int16_t height)
{
    ShowText("");
    Viewer->FDocument->Clear();
    for (int i = 0; i < count; ++i) {
        Viewer->FDocument->Add(std::make_unique<TCountingBlock>(height));
    }
    // As after a load, the vertical bar is reserved for the layout.
    Viewer->FScroller->SetVertRange(ClientHeight() + 5000);
    Viewer->Relayout();
}

void ViewerTest::MoveTo(int x, int y)
{
    const QPointF at = QPointF(x, y) - Viewer->FDrawArea->Origin();
    QMouseEvent event(QEvent::MouseMove, at, Viewer->FDrawArea->mapToGlobal(at), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Viewer->FDrawArea, &event);
}

void ViewerTest::Press(int x, int y)
{
    const QPointF at = QPointF(x, y) - Viewer->FDrawArea->Origin();
    QMouseEvent event(QEvent::MouseButtonPress, at, Viewer->FDrawArea->mapToGlobal(at),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Viewer->FDrawArea, &event);
}

void ViewerTest::Key(Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(Viewer.get(), &event);
}

void ViewerTest::Settle()
{
    QCoreApplication::processEvents();
}
