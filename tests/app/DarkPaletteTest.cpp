/*
 * Checks that the memo and its markup colours follow the palette of the widget around it, by
 * counting pixels in pictures of the memo. A page with tags is opened in light colours, a dark
 * palette is set on the parent, and at last the application's palette is put back. The highlighter
 * has to switch its colour set each time.
 */
#include "FrameFixture.h"

#include "app/HtmlHighlighter.h"
#include "app/Mdiedit.h"
#include "app/SourceMemo.h"

#include <QApplication>
#include <QImage>

namespace {

QPalette DarkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    palette.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    palette.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    palette.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
    palette.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    palette.setColor(QPalette::ButtonText, QColor(0xE0, 0xE0, 0xE0));
    return palette;
}

// Pixels of the picture within a small distance of the colour.
int PixelsNear(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The distance is the sum of the three channel differences, which leaves room for
            // smoothed letter edges. The dark palette's Window and Base differ by 18 in each
            // channel, 54 in all, so they are still told apart.
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                    + std::abs(pixel.blue() - colour.blue())
                < 40) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace

TEST_F(FrameTest, UnderADarkPaletteTheMemoAndItsColoursAreDark)
{
    WriteFile("page.htm", "<P ALIGN=CENTER><B>Bold words in a tag</B>\n<FONT SIZE=7>x</FONT>\n");
    TEditForm* editor = OpenEditor("page.htm");
    // Two short lines in a window of this size leave most of the picture as background, which the
    // checks for more than half of the pixels need.
    editor->parentWidget()->resize(500, 300);
    EXPECT_FALSE(editor->Highlighter->Dark());
    const QImage light = editor->Memo1->viewport()->grab().toImage();
    EXPECT_GT(PixelsNear(light, MarkupColour(TMarkupKind::Tag, false)), 0);
    EXPECT_GT(PixelsNear(light, Qt::white), light.width() * light.height() / 2);

    // Set on the parent and not on the memo, so the colours must arrive through Qt's palette
    // inheritance.
    editor->parentWidget()->setPalette(DarkPalette());
    EXPECT_TRUE(editor->Highlighter->Dark());
    EXPECT_EQ(editor->Memo1->palette().color(QPalette::Base), QColor(0x1E, 0x1E, 0x1E));
    EXPECT_EQ(editor->Memo1->palette().color(QPalette::Text), QColor(0xE0, 0xE0, 0xE0));
    const QImage dark = editor->Memo1->viewport()->grab().toImage();
    // The background is the palette's, the tags in the dark set's colour.
    EXPECT_GT(PixelsNear(dark, QColor(0x1E, 0x1E, 0x1E)), dark.width() * dark.height() / 2);
    EXPECT_GT(PixelsNear(dark, MarkupColour(TMarkupKind::Tag, true)), 0);
    // Not one pixel in the light set's tag colour may remain, which shows that text already
    // coloured was coloured again.
    EXPECT_EQ(PixelsNear(dark, MarkupColour(TMarkupKind::Tag, false)), 0);
    EXPECT_EQ(PixelsNear(dark, Qt::white), 0);

    editor->parentWidget()->setPalette(QApplication::palette());
    EXPECT_FALSE(editor->Highlighter->Dark());
}
