#include "surface/qt/svg/SvgDrawing.h"

// The one name the module shows: the program finds the table by it.
extern "C" __attribute__((visibility("default"))) const TSvgDrawing* const tessalyn_svg_drawing
    = &SvgDrawingTable;
