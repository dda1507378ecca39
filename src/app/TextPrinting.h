#pragma once

// Printing a text one line per printed line, page after page. Lines wider than
// the page go on over the next printed lines, so nothing is cut off.

#include <QStringList>

#include <functional>
#include <vector>

class QFont;
class QPrinter;

// The width of a text as printed.
using TTextWidth = std::function<int(const QString& text)>;

// The printed lines of each page: tabs expanded to the next multiple of eight
// columns, lines broken where they would pass width.
std::vector<QStringList> PrintedPages(
    const QStringList& lines, const TTextWidth& textWidth, int width, int linesPerPage);

// One print job of the lines in the font (a pixel size counts as at 96 per
// inch). Raises EInOutError when the printer cannot be started.
void PrintText(QPrinter& printer, const QFont& font, const QStringList& lines);
