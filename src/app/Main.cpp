#include "app/CommandLine.h"
#include "images/Resources.h"
#include "surface/MessageBox.h"
#include "surface/Screen.h"
#include "surface/qt/QtMessageSink.h"
#include "surface/qt/QtScreen.h"

#include <QApplication>
#include <QMainWindow>

namespace {

int StartWindows(int argc, char** argv)
{
    QApplication application(argc, argv);
    TQtScreen screen;
    TQtMessageSink messages;
    SetScreen(&screen);
    SetMessageSink(&messages);
    InitLayoutEngine();

    QMainWindow frame;
    frame.setWindowTitle("Tessalyn");
    frame.resize(640, 480);
    frame.show();
    const int result = application.exec();

    DoneLayoutEngine();
    SetMessageSink(nullptr);
    SetScreen(nullptr);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    return RunCommandLine(argc, argv, StartWindows);
}
