#pragma once

#include "surface/Font.h"

// The builder's inline style marks (bold, italic, underline): every font run a
// section starts gets them added to its style.
extern TFontStyles CurrentStyle;
