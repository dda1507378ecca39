/*
 * Lays text out on pages and prints it. PrintText turns the font and the printer into a width
 * measure, a page width and a line count; PrintedPages expands the tabs, breaks the lines and cuts
 * the result into pages, without touching a printer itself. PrintText then draws those pages in
 * order.
 */
#include "app/TextPrinting.h"

#include "surface/Exceptions.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <map>

namespace {

constexpr int TabColumns = 8;
constexpr qreal ScreenPixelsPerInch = 96;
constexpr qreal PointsPerInch = 72;

QString ExpandTabs(const QString& line)
{
    QString expanded;
    for (const QChar c : line) {
        if (c == '\t') {
            // At column 3 a tab becomes 5 spaces, at column 8 it becomes 8.
            expanded.append(QString(TabColumns - expanded.size() % TabColumns, ' '));
        } else {
            expanded.append(c);
        }
    }
    return expanded;
}

// Widths of single characters, measured once each: a long line costs what its
// length costs.
class TCharacterWidths {
public:
    explicit TCharacterWidths(const TTextWidth& textWidth)
        : FTextWidth(textWidth)
    {
    }

    int Of(const QString& character)
    {
        const auto known = FWidths.find(character);
        if (known != FWidths.end()) {
            return known->second;
        }
        const int width = FTextWidth(character);
        FWidths.emplace(character, width);
        return width;
    }

private:
    // A reference, so the measure must outlive this object.
    const TTextWidth& FTextWidth;
    std::map<QString, int> FWidths;
};

// The line as pieces no wider than width; a piece holds one character at least.
void BreakLine(const QString& line, TCharacterWidths& widths, int width, QStringList& out)
{
    QString piece;
    int used = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        // A surrogate pair is kept together, as half of one is no character.
        const qsizetype length = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const QString character = line.mid(i, length);
        i += length - 1;
        const int advance = widths.Of(character);
        // With characters 10 wide and a width of 25, the third would reach 30 and starts a new
        // piece. An empty piece takes its character even if that is too wide.
        if (!piece.isEmpty() && used + advance > width) {
            out.append(piece);
            piece.clear();
            used = 0;
        }
        piece += character;
        used += advance;
    }
    // An empty line adds one empty piece and so keeps its place on the page.
    out.append(piece);
}

} // namespace

std::vector<QStringList> PrintedPages(
    const QStringList& lines, const TTextWidth& textWidth, int width, int linesPerPage)
{
    TCharacterWidths widths(textWidth);
    QStringList printed;
    for (const QString& line : lines) {
        BreakLine(ExpandTabs(line), widths, width, printed);
    }
    // A step of zero would never end the loop below.
    const qsizetype perPage = std::max(1, linesPerPage);
    std::vector<QStringList> pages;
    for (qsizetype i = 0; i < printed.size(); i += perPage) {
        pages.push_back(printed.mid(i, perPage));
    }
    return pages;
}

void PrintText(QPrinter& printer, const QFont& font, const QStringList& lines)
{
    QFont printFont = font;
    // A font set in points answers -1 here. Pixels would come out tiny at a printer's resolution,
    // so 16 pixels become 12 points.
    if (font.pixelSize() > 0) {
        printFont.setPointSizeF(font.pixelSize() * PointsPerInch / ScreenPixelsPerInch);
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw EInOutError("The printer cannot be started.");
    }
    painter.setFont(printFont);
    const QFontMetrics metrics(printFont, &printer);
    const QRect area = painter.viewport();
    const std::vector<QStringList> pages = PrintedPages(
        lines, [&metrics](const QString& text) { return metrics.horizontalAdvance(text); },
        area.width(), area.height() / std::max(1, metrics.lineSpacing()));
    for (std::size_t page = 0; page < pages.size(); ++page) {
        // The painter begins on the first page.
        if (page > 0) {
            printer.newPage();
        }
        // drawText() takes the baseline, not the top of the line.
        int y = metrics.ascent();
        for (const QString& line : pages[page]) {
            painter.drawText(0, y, line);
            y += metrics.lineSpacing();
        }
    }
    painter.end();
}
