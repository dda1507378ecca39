// A text of one font, as most table cells hold, has its width range summed
// from the advance tables of the Qt canvas in one walk. With real fonts the
// widths must come out as when the canvas measures every word itself.

#include "RealFontsTest.h"
#include "document/Section.h"
#include "surface/qt/QtCanvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Case {
    const char* What;
    TFontStyles Style;
    std::u16string Text;
};

class WordWidthsTest : public TRealFontsTest {
protected:
    static std::unique_ptr<TSection> Make(const Case& c, int size)
    {
        TMyFont font;
        font.SetName("Times New Roman");
        font.SetSize(size);
        font.SetStyle(c.Style);
        auto section = std::make_unique<TSection>(0, font, "", THorzAlign::Left);
        // Pieces of at most 255 characters, as the reader appends them.
        for (std::size_t at = 0; at < c.Text.size(); at += 200) {
            section->AppendText(std::u16string_view(c.Text).substr(at, 200));
        }
        return section;
    }

    static std::string Range(TSection& section, TCanvas& canvas)
    {
        int16_t minWidth = -1;
        int16_t maxWidth = -1;
        section.WidthRange(canvas, minWidth, maxWidth);
        return std::to_string(minWidth) + ".." + std::to_string(maxWidth);
    }
};

TEST_F(WordWidthsTest, OneFontSumsAsTheCanvasMeasures)
{
    std::u16string longText;
    while (longText.size() < 10050) {
        longText += u"several words ";
    }
    longText += u"Extraordinarily";
    const Case cases[] = {
        { "one word", 0, u"Supercalifragilistic" },
        { "words, the widest in the middle", 0, u"a quite extraordinary day" },
        { "blanks around and between the words", 0, u"  two   words  " },
        { "one blank", 0, u" " },
        { "no text", 0, u"" },
        { "bold", fsBold, u"Bold heading words" },
        { "italic", fsItalic, u"Slanted words, with their overhang" },
        { "Latin-1, a no-break space inside a word", 0,
            u"Caf\u00e9\u00a0cr\u00e8me \u00bfqu\u00e9?" },
        { "a character from U+0100 on", 0, u"Greek \u03a9\u03bc\u03ad\u03b3\u03b1 word" },
        { "a pair of surrogates", 0, u"smile \U0001F600 please" },
        { "Chinese between words", 0, u"word \u4e2d\u6587\u5b57 word" },
        { "longer than a piece of TextWidth", 0, longText },
    };
    QImage image(400, 300, QImage::Format_RGB32);
    int size = 21;
    for (const Case& c : cases) {
        ++size;
        auto walked = Make(c, size);
        auto measured = Make(c, size);
        std::string byCanvas;
        {
            QPainter painter(&image);
            TNoTablesCanvas canvas(painter);
            byCanvas = Range(*measured, canvas);
        }
        QPainter painter(&image);
        TQtCanvas canvas(painter);
        // The first walk meets characters not measured yet at this size; the
        // second finds them all in the tables.
        EXPECT_EQ(Range(*walked, canvas), byCanvas) << c.What;
        EXPECT_EQ(Range(*walked, canvas), byCanvas) << c.What << ", measured before";
    }
}

} // namespace
