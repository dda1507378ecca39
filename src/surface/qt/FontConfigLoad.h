#pragma once

#include "surface/qt/SideThread.h"

#include <memory>

// Reading the system's font configuration takes milliseconds of parsing its
// files. A program that will need fonts starts it on a thread of its own while
// it makes its application object, and waits for it before the first font is
// looked up; the font database then finds the configuration read.
class TFontConfigLoad {
public:
    TFontConfigLoad();
    ~TFontConfigLoad();
    TFontConfigLoad(const TFontConfigLoad&) = delete;
    TFontConfigLoad& operator=(const TFontConfigLoad&) = delete;

    void Wait();

private:
    std::unique_ptr<TSideThread> FThread;
};
