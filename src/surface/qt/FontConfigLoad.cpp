#include "surface/qt/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace {

bool HasCacheFolders(FcConfig* config)
{
    FcStrList* folders = FcConfigGetCacheDirs(config);
    const bool any = folders && FcStrListNext(folders);
    if (folders) {
        FcStrListDone(folders);
    }
    return any;
}

// The configuration as FcInit reads it, less its templates: FcInit also parses
// every file of the folder of configurations to choose from, only for the
// descriptions that the font tools list, which is a third of its time. The
// rules and fonts read are the same. Where the configuration cannot be read so,
// or names no cache folder (FcInit would add its own), FcInit reads it.
void LoadConfiguration()
{
    FcConfig* config = FcConfigCreate();
    const bool read = config && FcConfigParseAndLoad(config, nullptr, FcTrue)
        && HasCacheFolders(config) && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    if (config) {
        // The current configuration holds a reference of its own.
        FcConfigDestroy(config);
    }
    if (!read) {
        FcInit();
    }
}

} // namespace

TFontConfigLoad::TFontConfigLoad()
{
    try {
        FThread = std::make_unique<TSideThread>(LoadConfiguration);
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
