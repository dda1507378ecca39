#pragma once

#include "surface/Bitmap.h"

#include <cstdint>
#include <functional>
#include <string>

// The image library: GIF, BMP, PCX, JPEG, PNG, WebP and SVG readers (SVG
// through the installed rasterizer), set up once at start by
// InitImageLibrary. Until then (or when switched off) only BMP files are read.

// The readers are in use.
extern bool LibraryLoaded;
// Colour class of the screen: 4, 8 or 24.
extern uint8_t DisplayBits;
// 2 when DisplayBits is 4 or 8, 0 when it is 24; handed to the JPEG reader.
extern uint8_t JpegMode;
// The shared palette of 256-colour screens; null on other screens.
extern TPaletteRef CubePalette;

// Loads the readers (unless switched off), probes Screen() for its depth and
// makes CubePalette on 256-colour screens. The environment variable
// TESSALYN_NO_IMAGE_LIBRARY=1 switches the readers off as well.
void InitImageLibrary();
void DoneImageLibrary();

// Takes effect at the next InitImageLibrary; on by default.
void SetImageLibraryEnabled(bool enabled);

// The system palette with entries 10 to 225 replaced by a 6 x 6 x 6 colour
// cube (red slowest, blue fastest, steps of 51). Missing entries are black.
TPaletteRef CreateCubePalette(const TPalette& systemPalette);

// Readers ask this hook periodically; it answers false to stop the reading,
// which then fails. Without a hook reading goes on.
void SetReadProgressHandler(std::function<bool()> handler);
bool ReadProgress();

// The picture readers. ReadImageFile answers a new picture, or an unassigned
// TBitmap when the file cannot be read; it never raises.
TBitmap ReadImageFile(const std::string& fileName);
