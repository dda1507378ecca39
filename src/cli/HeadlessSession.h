#pragma once

// What a mode without windows needs: the application object on the offscreen
// platform, the screen that fonts are measured on, message boxes printed on
// standard error, the layout engine's pictures and the image readers.

#include "cli/HeadlessMessages.h"
#include "surface/qt/FontConfigLoad.h"
#include "surface/qt/QtScreen.h"
#include "surface/qt/SvgModuleRasterizer.h"

#include <QGuiApplication>

#include <memory>

// Makes the application object: a QGuiApplication, or a QApplication for a
// mode that shows the page in the viewer widget.
using TApplicationMaker = std::unique_ptr<QGuiApplication> (*)(int& argc, char** argv);

std::unique_ptr<QGuiApplication> MakeGuiApplication(int& argc, char** argv);

class THeadlessSession {
public:
    // argc must outlive the session, as the application object keeps it.
    THeadlessSession(int& argc, char** argv, TApplicationMaker makeApplication);
    ~THeadlessSession();
    THeadlessSession(const THeadlessSession&) = delete;
    THeadlessSession& operator=(const THeadlessSession&) = delete;

private:
    QtMessageHandler FPreviousHandler;
    // Read while the application object is made.
    TFontConfigLoad FFontConfig;
    std::unique_ptr<QGuiApplication> FApplication;
    TQtScreen FScreen;
    TSvgModuleRasterizer FSvgRasterizer;
    THeadlessMessages FMessages;
};
