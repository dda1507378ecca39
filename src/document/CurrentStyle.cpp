/*
 * Defines the one style set of the program, empty at start.
 */
#include "document/CurrentStyle.h"

TFontStyles CurrentStyle = 0;
