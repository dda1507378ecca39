/*
 * Hands the document and the picture's pixels and size to the drawing table linked into the
 * program.
 */
#include "surface/qt/svg/QtSvgRasterizer.h"

#include "surface/qt/svg/SvgDrawing.h"

bool TQtSvgRasterizer::Draw(std::string_view document, bool ownViewBox, TPictureData& picture)
{
    return SvgDrawingTable.Draw(document.data(), document.size(), ownViewBox, picture.Pixels.data(),
        picture.Width, picture.Height);
}
