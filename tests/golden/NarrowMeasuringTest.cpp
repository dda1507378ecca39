// Layout measures characters below U+0100 with the advance tables the Qt
// canvas keeps, and hands the rest to the canvas. With real fonts, lines and
// widths must come out as when the canvas measures everything itself.

#include "RealFontsTest.h"
#include "document/PreFormated.h"
#include "document/Section.h"
#include "surface/qt/QtCanvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Piece {
    TFontStyles Style;
    const char16_t* Text;
};

struct Case {
    const char* What;
    THorzAlign Alignment;
    int16_t Width;
    std::vector<Piece> Pieces;
};

std::string Lines(TSection& section, TCanvas& canvas, int16_t width)
{
    int16_t scrollWidth = 0;
    std::string lines = std::to_string(section.Layout(canvas, 0, width, scrollWidth));
    for (const LineRec* line : section.LineList) {
        lines += " " + std::to_string(line->StartIndex) + "+" + std::to_string(line->CharCount)
            + "@" + std::to_string(line->StartX);
    }
    int16_t minWidth = 0;
    int16_t maxWidth = 0;
    section.WidthRange(canvas, minWidth, maxWidth);
    return lines + " min " + std::to_string(minWidth) + " max " + std::to_string(maxWidth)
        + " half " + std::to_string(section.CharsThatFit(canvas, width / 2, 0, section.TextLen));
}

class NarrowMeasuringTest : public TRealFontsTest {
protected:
    // Each case has a size of its own, so that its characters are not
    // measured yet when the tables are first used.
    TMyFont Font(int size, TFontStyles style)
    {
        TMyFont font;
        font.SetName("Times New Roman");
        font.SetSize(size);
        font.SetStyle(style);
        return font;
    }

    std::unique_ptr<TSection> Make(const Case& c, int size, bool preformatted)
    {
        std::unique_ptr<TSection> section;
        if (preformatted) {
            section = std::make_unique<TPreFormated>(0, Font(size, 0), "", c.Alignment);
        } else {
            section = std::make_unique<TSection>(0, Font(size, 0), "", c.Alignment);
        }
        for (const Piece& piece : c.Pieces) {
            if (piece.Style & fsUnderline) {
                section->SetLink(hsHref, "u.htm", Font(size, piece.Style));
            } else {
                section->SetLink(hsAEnd, "", Font(size, piece.Style));
            }
            section->AppendText(piece.Text);
        }
        return section;
    }

    struct TBothWays {
        std::string ByTables;
        std::string ByCanvas;
        int LineCount;
    };

    // The lines of two fresh sections of c: one measured through the canvas's
    // advance tables, one through a canvas without them.
    TBothWays BothWays(const Case& c, int size, bool preformatted, int16_t width, QImage& image)
    {
        auto measured = Make(c, size, preformatted);
        auto walked = Make(c, size, preformatted);
        TBothWays lines;
        {
            QPainter painter(&image);
            TQtCanvas canvas(painter);
            lines.ByTables = Lines(*walked, canvas, width);
        }
        {
            QPainter painter(&image);
            TNoTablesCanvas canvas(painter);
            lines.ByCanvas = Lines(*measured, canvas, width);
        }
        lines.LineCount = walked->LineList.Count();
        return lines;
    }
};

TEST_F(NarrowMeasuringTest, LaysOutAsTheCanvasMeasures)
{
    const Case cases[] = {
        { "runs of plain, bold, italic and link text", THorzAlign::Left, 300,
            { { 0, u"Plain words that run on for a while, " }, { fsBold, u"then bold ones, " },
                { fsItalic, u"italic ones " }, { fsUnderline, u"and a link" },
                { 0, u" before the plain text ends the paragraph at last." } } },
        { "accented and other Latin-1 characters", THorzAlign::Centre, 180,
            { { 0,
                u"Caf\u00e9 cr\u00e8me \u00bd \u00e0 la fa\u00e7on de \u00d8resund, "
                u"d\u00e9j\u00e0 vu \u00bfqu\u00e9? \u00a1s\u00ed! \u00ff\u00fe\u00a0x" } } },
        { "characters from U+0100 on among Latin-1 ones", THorzAlign::Right, 200,
            { { 0, u"Greek \u03a9\u03bc\u03ad\u03b3\u03b1 and \u0141\u00f3d\u017a, " },
                { fsBold, u"dashes \u2014 quotes \u201cso\u201d \u20ac5 " },
                { 0, u"a pair \U0001F600 and \U00010348 in text, then more plain words." } } },
        { "words wider than the line, short pieces", THorzAlign::Left, 60,
            { { 0, u"Supercalifragilistic" }, { fsBold, u"x" }, { fsItalic, u"yz " },
                { 0, u"a b c d e f g h i j k l m n o p" } } },
        { "pieces of every length below eight", THorzAlign::Left, 90,
            { { 0, u"a" }, { fsBold, u"bc" }, { 0, u"def" }, { fsItalic, u"ghij" },
                { 0, u"klmno " }, { fsBold, u"pqrstu" }, { 0, u"vwxyz01 " },
                { fsUnderline, u"23456789" } } },
    };
    QImage image(400, 300, QImage::Format_RGB32);
    int size = 31;
    for (const Case& c : cases) {
        for (const bool preformatted : { false, true }) {
            ++size;
            const auto [byTables, byCanvas, lineCount]
                = BothWays(c, size, preformatted, c.Width, image);
            EXPECT_EQ(byTables, byCanvas) << c.What << (preformatted ? " (preformatted)" : "");
            EXPECT_NE(lineCount, 0) << c.What;
        }
    }
}

// A text of one font that fits its width makes its line in one walk, and one
// that does not takes its first line's count from that walk: at, above and
// below the text's own width, with blanks at its end and characters the
// tables do not hold, lines must come out as the canvas measures them.
TEST_F(NarrowMeasuringTest, OneFontTextFitsAsTheCanvasMeasures)
{
    const char16_t* const texts[] = { u"ullamco minim", u"x", u"trailing blanks   ",
        u"  leading blanks", u"Caf\u00e9 \u00bd cr\u00e8me", u"euro \u20ac5 sign",
        u"a pair \U0001F600 here", u"Supercalifragilistic" };
    const THorzAlign alignments[] = { THorzAlign::Left, THorzAlign::Centre, THorzAlign::Right };
    QImage image(400, 300, QImage::Format_RGB32);
    int size = 11;
    for (const char16_t* text : texts) {
        ++size;
        SCOPED_TRACE(testing::Message() << "text " << size - 12);
        for (const TFontStyles style : { TFontStyles { 0 }, TFontStyles { fsItalic } }) {
            for (const THorzAlign alignment : alignments) {
                const Case c { "one font", alignment, 0, { { style, text } } };
                auto probe = Make(c, size, false);
                int16_t minWidth = 0;
                int16_t maxWidth = 0;
                {
                    QPainter painter(&image);
                    TNoTablesCanvas canvas(painter);
                    probe->WidthRange(canvas, minWidth, maxWidth);
                }
                for (const int delta : { -1, 0, 1 }) {
                    const auto width = static_cast<int16_t>(maxWidth + delta);
                    const auto lines = BothWays(c, size, false, width, image);
                    EXPECT_EQ(lines.ByTables, lines.ByCanvas)
                        << "alignment " << static_cast<int>(alignment) << ", width " << delta
                        << " from the text's";
                }
            }
        }
    }
}

} // namespace
