#pragma once

#include "surface/Font.h"

// The builder's inline style marks (bold, italic, underline): every font run a
// section starts gets them added to its style. Shared between the builder and
// the sections it fills, which take it at their creation and font changes;
// pages are read one at a time.
extern TFontStyles CurrentStyle;
