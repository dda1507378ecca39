#pragma once

#include "surface/SvgRasterizer.h"

// SVG documents drawn by Qt Svg in the module beside the program, which is
// opened on the first SVG picture, so that a page without one does not load
// Qt Svg. When the module cannot be opened, the reason is printed on standard
// error once and SVG pictures are not drawn. Installed as TQtSvgRasterizer is.
class TSvgModuleRasterizer : public TSvgRasterizer {
public:
    bool Draw(std::string_view document, bool ownViewBox, TPictureData& picture) override;
};
