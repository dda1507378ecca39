/*
 * Holds the one installed rasterizer as a plain pointer, which is never deleted here.
 */
#include "surface/SvgRasterizer.h"

namespace {

TSvgRasterizer* Current = nullptr;

} // namespace

TSvgRasterizer* SvgRasterizer()
{
    return Current;
}

TSvgRasterizer* SetSvgRasterizer(TSvgRasterizer* rasterizer)
{
    TSvgRasterizer* previous = Current;
    Current = rasterizer;
    return previous;
}
