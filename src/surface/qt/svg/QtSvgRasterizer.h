#pragma once

#include "surface/SvgRasterizer.h"

// SVG documents drawn by Qt Svg linked into the program (tests and tools; the
// program itself draws them through TSvgModuleRasterizer). Install it with
// SetSvgRasterizer at start, once the application object exists (text in a
// document needs its fonts). The document is drawn as given: what it names
// outside itself must have been taken out before (the SVG reader of the
// images does).
class TQtSvgRasterizer : public TSvgRasterizer {
public:
    bool Draw(std::string_view document, bool ownViewBox, TPictureData& picture) override;
};
