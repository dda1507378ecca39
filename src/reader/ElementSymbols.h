#pragma once

#include "surface/HtmlSymbol.h"

// The symbols that the content loops hand to ParseElement: block-level text
// structure (paragraphs, breaks, headings, CENTER, ADDRESS, PRE, TABLE) and inline
// content (text, styles, fixed pitch, links, images).
bool IsElementSymbol(THtmlSymbol symbol);
