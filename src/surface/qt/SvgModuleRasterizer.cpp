#include "surface/qt/SvgModuleRasterizer.h"

#include "surface/ProgramModule.h"
#include "surface/qt/svg/SvgDrawing.h"

#include <cstdio>

namespace {

const TSvgDrawing* OpenDrawing()
{
    std::string error;
    const void* entry = ProgramModuleEntry(SvgDrawingModule, SvgDrawingEntry, error);
    const auto* drawing = entry ? *static_cast<const TSvgDrawing* const*>(entry) : nullptr;
    if (entry && (!drawing || drawing->Version != SvgDrawingVersion)) {
        error = std::string(SvgDrawingModule) + " is of another build";
        drawing = nullptr;
    }
    if (!drawing) {
        std::fprintf(stderr, "tessalyn: SVG pictures cannot be drawn: %s\n", error.c_str());
    }
    return drawing;
}

} // namespace

bool TSvgModuleRasterizer::Draw(std::string_view document, bool ownViewBox, TPictureData& picture)
{
    static const TSvgDrawing* const drawing = OpenDrawing();
    return drawing
        && drawing->Draw(document.data(), document.size(), ownViewBox, picture.Pixels.data(),
            picture.Width, picture.Height);
}
