/*
 * Passes each drawing request on to the table found in the SVG module.
 */
#include "surface/qt/SvgModuleRasterizer.h"

#include "surface/ProgramModule.h"
#include "surface/qt/svg/SvgDrawing.h"

bool TSvgModuleRasterizer::Draw(std::string_view document, bool ownViewBox, TPictureData& picture)
{
    // Looked up once: a null result is kept too, so later calls return false without another
    // attempt.
    static const TSvgDrawing* const drawing = ProgramModuleTable<TSvgDrawing>(
        SvgDrawingModule, SvgDrawingEntry, SvgDrawingVersion, "SVG pictures cannot be drawn");
    return drawing
        && drawing->Draw(document.data(), document.size(), ownViewBox, picture.Pixels.data(),
            picture.Width, picture.Height);
}
