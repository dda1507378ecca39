/*
 * Renders a page to PNG band by band: THeadlessPage lays it out, WritePng asks for each band
 * through the callback, and the compressed bytes go to the output's device. Width and target are
 * checked before the page is loaded, and the target changes only at Commit, so an exception on the
 * way leaves it alone.
 */
#include "cli/HeadlessRender.h"

#include "cli/HeadlessOutput.h"
#include "cli/HeadlessPage.h"
#include "cli/PngWriter.h"
#include "surface/OutOfMemory.h"

#include <algorithm>
#include <iostream>
#include <new>

namespace {

constexpr int DefaultWidth = 800;
// A picture of the tallest page stays within a few hundred megabytes.
constexpr int MaxWidth = 4096;

int ClientWidth(const TCommandLine& commandLine)
{
    if (!commandLine.Has("width")) {
        return DefaultWidth;
    }
    const std::optional<int> width = WholeNumber(commandLine.Options.at("width"));
    if (!width || *width < 1 || *width > MaxWidth) {
        throw ECommandLineError(
            "--width must be a whole number from 1 to " + std::to_string(MaxWidth));
    }
    return *width;
}

} // namespace

int RunRender(const std::vector<std::string>& files, const TCommandLine& commandLine)
{
    const std::string& page = files.front();
    const std::string& output = commandLine.Required("output");
    const int width = ClientWidth(commandLine);
    THeadlessOutput file(output, page);
    THeadlessPage shown(width, !commandLine.Has("no-images"));
    const bool whole = shown.Load(page);
    if (shown.PageHeight() > MaxPictureHeight) {
        std::cerr << "tessalyn: the page is taller than " << MaxPictureHeight
                  << " pixels; the picture is cut there\n";
    }
    // A page of height 0 still gives one row, and one of 120000 rows gives 100000.
    const int height = std::clamp(shown.PageHeight(), 1, MaxPictureHeight);
    const QString error = WritePng(
        width, height, [&shown](QImage& band, int top) { shown.PaintBand(band, top); },
        file.Device());
    // A picture that could not be made is not written as if it were the page.
    if (OutOfMemoryNoted()) {
        throw std::bad_alloc();
    }
    if (!error.isEmpty()) {
        file.Fail(error);
    }
    file.Commit();
    // After a parse error the picture holds the part read, and the status is 1.
    return whole ? 0 : 1;
}
