#include "surface/qt/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

TFontConfigLoad::TFontConfigLoad()
{
    try {
        FThread = std::make_unique<TSideThread>([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: the font database reads the configuration itself.
    }
}

TFontConfigLoad::~TFontConfigLoad()
{
    Wait();
}

void TFontConfigLoad::Wait()
{
    if (FThread) {
        FThread->Join();
    }
}
