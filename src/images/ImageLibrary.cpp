/*
 * Keeps the image library's settings and chooses a reader for each image file. InitImageLibrary
 * derives the settings from the switch, the environment and the screen depth, so it has to run
 * before the readers other than BMP are used. ReadImageFile goes by the file name's extension, not
 * by the content, and turns exceptions into an unassigned picture. ReadProgress passes the
 * readers' question on to the installed hook.
 */
#include "images/ImageLibrary.h"

#include "images/BmpReader.h"
#include "images/GifReader.h"
#include "images/JpegReader.h"
#include "images/PcxReader.h"
#include "images/PngReader.h"
#include "images/SvgReader.h"
#include "images/WebpReader.h"
#include "surface/AsciiCase.h"
#include "surface/OutOfMemory.h"
#include "surface/Screen.h"

#include <cstdlib>
#include <cstring>
#include <new>

bool LibraryLoaded = false;
uint8_t DisplayBits = 24;
uint8_t JpegMode = 0;
TPaletteRef CubePalette;

namespace {

bool Enabled = true;
std::function<bool()> ProgressHandler;

bool SwitchedOffByEnvironment()
{
    const char* value = std::getenv("TESSALYN_NO_IMAGE_LIBRARY");
    // Only the exact value "1" switches off; "0" or "true" does not.
    return value && std::strcmp(value, "1") == 0;
}

// The extension from the last "." after the last folder or drive separator,
// lower case, at most 5 characters.
std::string ExtensionOf(const std::string& fileName)
{
    const std::size_t folder = fileName.find_last_of(":\\/");
    const std::size_t dot = fileName.rfind('.');
    // In "a.b/pic" the dot belongs to the folder, so there is no extension.
    if (dot == std::string::npos || (folder != std::string::npos && dot < folder)) {
        return {};
    }
    // The 5 characters include the dot: ".webp" just fits, and ".webpx" is cut to the same text.
    return AsciiLowerCase(std::string_view(fileName).substr(dot, 5));
}

} // namespace

void SetImageLibraryEnabled(bool enabled)
{
    Enabled = enabled;
}

void InitImageLibrary()
{
    LibraryLoaded = Enabled && !SwitchedOffByEnvironment();
    const auto bits = static_cast<uint8_t>(Screen().ColorBits());
    // Depths in between go up to the next class: 5 to 8 bits become 8, and 16 bits become 24.
    if (bits <= 4) {
        DisplayBits = 4;
        JpegMode = 2;
    } else if (bits <= 8) {
        DisplayBits = 8;
        JpegMode = 2;
    } else {
        DisplayBits = 24;
        JpegMode = 0;
    }
    CubePalette = DisplayBits == 8 ? CreateCubePalette(Screen().SystemPalette()) : nullptr;
    // The static makes the exit handler register once, however often this function is called.
    [[maybe_unused]] static const bool registered = std::atexit(DoneImageLibrary) == 0;
}

void DoneImageLibrary()
{
    LibraryLoaded = false;
    CubePalette = nullptr;
}

TPaletteRef CreateCubePalette(const TPalette& systemPalette)
{
    auto palette = std::make_shared<TPalette>(systemPalette);
    palette->Entries.resize(256);
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                // Red 1, green 2, blue 3 lands at 10 + 36 + 12 + 3 = 61 with the colour (51, 102,
                // 153).
                palette->Entries[static_cast<std::size_t>(10 + 36 * r + 6 * g + b)]
                    = { static_cast<uint8_t>(51 * r), static_cast<uint8_t>(51 * g),
                          static_cast<uint8_t>(51 * b), 0 };
            }
        }
    }
    return palette;
}

void SetReadProgressHandler(std::function<bool()> handler)
{
    ProgressHandler = std::move(handler);
}

bool ReadProgress()
{
    return !ProgressHandler || ProgressHandler();
}

TBitmap ReadImageFile(const std::string& fileName)
{
    // The readers report failure as an unassigned picture; anything else that
    // goes wrong (memory) is kept from the caller as well.
    try {
        // Without the library the extension is not looked at, and any file is tried as a BMP.
        if (!LibraryLoaded) {
            return READBMPFILE(fileName);
        }
        const std::string extension = ExtensionOf(fileName);
        if (extension == ".bmp") {
            return READBMPFILE(fileName);
        }
        if (extension == ".gif") {
            return READGIFFILE(fileName);
        }
        if (extension == ".pcx") {
            return READPCXFILE(fileName);
        }
        if (extension == ".jpg") {
            return READJPGFILE(fileName, JpegMode);
        }
        if (extension == ".png") {
            return READPNGFILE(fileName);
        }
        if (extension == ".webp") {
            return READWEBPFILE(fileName);
        }
        if (extension == ".svg") {
            return READSVGFILE(fileName);
        }
        return {};
    } catch (const std::bad_alloc&) {
        NoteOutOfMemory();
        return {};
    } catch (...) {
        return {};
    }
}
