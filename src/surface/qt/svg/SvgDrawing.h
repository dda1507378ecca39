#pragma once

// Qt Svg's drawing of SVG documents behind a plain table, so that the program
// can keep it, and Qt Svg with it, in a module of its own that it opens only
// when a page has an SVG picture.

#include <cstddef>
#include <cstdint>

extern "C" {

struct TSvgDrawing {
    // SvgDrawingVersion of the side that made the table.
    uint32_t Version;
    // Draws the document over width x height transparent 0xAARRGGBB pixels
    // (not premultiplied): its viewBox scaled to that size, or, without one of
    // its own (ownViewBox false), one unit to a pixel. False when the document
    // cannot be drawn. Raises nothing.
    bool (*Draw)(const char* document, size_t size, bool ownViewBox, uint32_t* pixels, int width,
        int height);
};
}

// Changes whenever the table changes, so that a module of another build is
// refused rather than called wrongly.
constexpr uint32_t SvgDrawingVersion = 1;

// The drawing as this build makes it.
extern const TSvgDrawing SvgDrawingTable;

// The name of the module file beside the program, and of the table in it.
constexpr const char* SvgDrawingModule = "tessalyn-svg.so";
constexpr const char* SvgDrawingEntry = "tessalyn_svg_drawing";
