#include "ImageCanvas.h"
#include "MakeFont.h"

#include "surface/UnicodeText.h"
#include "surface/qt/QtFontFace.h"

#include <QRawFont>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TCharCase {
    const char* What;
    std::u16string Char;
    bool Fallback; // the face of Times New Roman lacks it
};

const TCharCase CharCases[] = {
    { "Latin-1", u"\u00E9", false },
    { "Windows-1252 quote", u"\u201C", false },
    { "Greek", u"\u03A9", false },
    { "Cyrillic", u"\u0416", false },
    { "Chinese", u"\u6F22", true },
    { "Japanese kana", u"\u3042", true },
    { "Korean", u"\uD55C", true },
    { "emoji beyond U+FFFF", u"\U0001F389", true },
    { "emoji that a plain fallback face has too", u"\U0001F600", true },
};

// Each character takes the whole-pixel advance of the glyph that draws it, in
// the face that draws it: this face's own or the one the font configuration
// picks for what it lacks.
TEST(FallbackFaceTest, CharactersAreMeasuredAsTheGlyphsThatDrawThem)
{
    for (const TFontStyles style : { TFontStyles(0), TFontStyles(fsBold) }) {
        const TQtFontFace& face = TQtFontFace::Of(MakeFont("Times New Roman", 14, style));
        for (const TCharCase& c : CharCases) {
            SCOPED_TRACE(c.What);
            const std::u16string text = u"a" + c.Char + u"b";
            std::vector<TQtFontFace::TPlacedGlyph> glyphs;
            face.PlaceGlyphs(10, text, glyphs);
            ASSERT_EQ(glyphs.size(), 3U) << "one glyph per character, a pair is one";
            const TQtFontFace::TPlacedGlyph& glyph = glyphs[1];
            const int advance = face.TextExtent(c.Char);
            EXPECT_GT(advance, 0);
            EXPECT_EQ(glyphs[1].X, 10 + face.TextExtent(u"a"));
            EXPECT_EQ(glyphs[2].X - glyphs[1].X, advance);
            EXPECT_EQ(face.TextExtent(text), face.TextExtent(u"ab") + advance);
            EXPECT_EQ(glyph.Font > 0, c.Fallback);
            ASSERT_GE(glyph.Font, 0);
            const QRawFont& drawing = face.FallbackFont(glyph.Font);
            std::size_t units = 0;
            const char32_t code = CodePointAt(c.Char, 0, units);
            EXPECT_TRUE(drawing.supportsCharacter(static_cast<uint>(code)));
            EXPECT_NE(glyph.Glyph, 0U);
            const QList<QPointF> drawn = drawing.advancesForGlyphIndexes({ glyph.Glyph });
            ASSERT_EQ(drawn.size(), 1);
            EXPECT_EQ(qRound(drawn.first().x()), advance);
        }
    }
}

// A text drawn whole and the same text drawn character by character at the
// measured positions give the same pixels, whatever face draws each.
TEST(FallbackFaceTest, EveryCharacterIsDrawnWhereItsAdvancePutsIt)
{
    const TFont font = MakeFont("Times New Roman", 14);
    std::u16string text = u"x";
    for (const TCharCase& c : CharCases) {
        text += c.Char;
    }
    const auto draw = [&](auto paint) {
        TImageCanvas surface(400, 60);
        surface.Canvas().Font = font;
        surface.Canvas().TransparentText = true;
        paint(surface.Canvas());
        return surface.Done();
    };
    const QImage whole = draw([&](TCanvas& canvas) { canvas.TextOut(7, 10, text); });
    const QImage pieces = draw([&](TCanvas& canvas) {
        for (std::size_t i = 0; i < text.size();) {
            std::size_t units = 0;
            CodePointAt(text, i, units);
            const std::u16string_view all(text);
            canvas.TextOut(7 + canvas.TextExtent(all.substr(0, i)), 10, all.substr(i, units));
            i += units;
        }
    });
    EXPECT_EQ(whole, pieces);
    // Every character left ink: none is a missing glyph's blank.
    const TQtFontFace& face = TQtFontFace::Of(font);
    int x = 7;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t units = 0;
        CodePointAt(text, i, units);
        const int advance = face.TextExtent(std::u16string_view(text).substr(i, units));
        bool inked = false;
        for (int px = x; px < x + advance && !inked; ++px) {
            for (int py = 0; py < 60 && !inked; ++py) {
                inked = whole.pixel(px, py) != qRgb(255, 255, 255);
            }
        }
        EXPECT_TRUE(inked) << "character at " << i;
        x += advance;
        i += units;
    }
}

// Ideographs, kana, Hangul and full-width forms come from the same face in
// monospaced text as in proportional text (the monospaced twin of a CJK face
// draws them alike), at the same advance; the face that draws them is found
// for the monospaced text's own size and style.
TEST(FallbackFaceTest, MonospacedTextTakesFullWidthCharactersFromTheProportionalFace)
{
    const char* const What[] = { "Chinese", "Japanese kana", "Korean", "full-width letter" };
    const std::u16string Chars[] = { u"\u6F22", u"\u3042", u"\uD55C", u"\uFF21" };
    TFont fixed = MakeFont("Courier New", 12);
    fixed.SetPitch(TFontPitch::fpFixed);
    const TFont monospacedByName = MakeFont("Courier New", 12, fsBold);
    const TQtFontFace& proportional = TQtFontFace::Of(MakeFont("Times New Roman", 12));
    const TQtFontFace& proportionalBold = TQtFontFace::Of(MakeFont("Times New Roman", 12, fsBold));
    for (std::size_t i = 0; i < std::size(Chars); ++i) {
        SCOPED_TRACE(What[i]);
        const auto drawing = [&](const TQtFontFace& face) {
            std::vector<TQtFontFace::TPlacedGlyph> glyphs;
            face.PlaceGlyphs(0, Chars[i], glyphs);
            EXPECT_EQ(glyphs.size(), 1U);
            EXPECT_GT(glyphs.at(0).Font, 0) << "from a fallback face";
            return face.FallbackFont(glyphs.at(0).Font).familyName().toStdString();
        };
        const std::string family = drawing(proportional);
        EXPECT_EQ(drawing(TQtFontFace::Of(fixed)), family);
        EXPECT_EQ(TQtFontFace::Of(fixed).TextExtent(Chars[i]), proportional.TextExtent(Chars[i]));
        EXPECT_EQ(drawing(TQtFontFace::Of(monospacedByName)), drawing(proportionalBold));
        EXPECT_EQ(TQtFontFace::Of(monospacedByName).TextExtent(Chars[i]),
            proportionalBold.TextExtent(Chars[i]));
    }
}

// Pictographs are drawn in colour, as browsers draw them, with the advances
// measured for them; other characters stay as black as their pen.
TEST(FallbackFaceTest, PictographsAreDrawnInColour)
{
    struct Case {
        const char* What;
        std::u16string Text;
        bool Colour;
    } cases[] = {
        { "grinning face", u"\U0001F600", true },
        { "party popper", u"\U0001F389", true },
        { "thumbs up", u"\U0001F44D", true },
        { "last of the range", u"\U0001FAD6", true },
        { "a letter", u"g", false },
        { "Chinese", u"\u6F22", false },
        { "white smiling face, below the range", u"\u263A", false },
    };
    const TFont font = MakeFont("Times New Roman", 14);
    for (const Case& c : cases) {
        TImageCanvas surface(60, 40);
        surface.Canvas().Font = font;
        surface.Canvas().TransparentText = true;
        surface.Canvas().TextOut(10, 8, c.Text);
        const int advance = surface.Canvas().TextExtent(c.Text);
        const QImage image = surface.Done();
        int coloured = 0;
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (pixel == qRgb(255, 255, 255)) {
                    continue;
                }
                ++inked;
                // Ink past the advance would overlap the next character.
                EXPECT_TRUE(x >= 10 && x < 10 + advance) << c.What << " at " << x;
                coloured += qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel);
            }
        }
        EXPECT_GT(inked, 0) << c.What;
        EXPECT_EQ(coloured > 0, c.Colour) << c.What << ": " << coloured << " coloured pixels";
    }
}

} // namespace
