#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the SVG reader takes from a document's text before anything draws it.
struct TSvgText {
    // The root element's width and height in pixels, when given in absolute
    // units, and its viewBox's width and height, when positive.
    std::optional<double> Width;
    std::optional<double> Height;
    std::optional<double> ViewBoxWidth;
    std::optional<double> ViewBoxHeight;
    // The document with every reference to something outside it made empty:
    // links (href) that do not name a place inside it, url(...) of the same
    // kind, style sheet imports and processing instructions.
    std::string Safe;
};

// Larger documents are refused: their text is copied while it is made safe,
// and drawing builds a tree of all their elements.
constexpr std::size_t MaxSvgBytes = std::size_t { 32 } << 20;

// Elements may nest this deep; deeper documents are refused, since drawing
// walks them recursively.
constexpr int MaxSvgDepth = 1024;

// The document's size and safe text; none when it is not an SVG document, is
// over MaxSvgBytes, declares entities or an internal DTD subset (whose expansion or defaults
// no reader should meet), nests deeper than MaxSvgDepth or is not well formed
// in its tags.
std::optional<TSvgText> ScanSvg(std::string_view text);

// A length of an SVG attribute in pixels (px, pt, pc, in, cm, mm or no
// unit); none for relative units (%, em, ex), negative values or anything else.
std::optional<double> SvgLength(std::string_view value);
