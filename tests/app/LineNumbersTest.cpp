/*
 * Checks the number strip beside the memo's text by comparing widget geometry and by grabbing the
 * strip as an image to find its inked pixel rows. Each test gets a fresh editor window from the
 * fixture's frame, sets a text or triggers the menu item, then reads strip and viewport. The
 * viewport's left edge is the shared yardstick: it moves by the strip's width when the numbers
 * come or go.
 */
#include "FrameFixture.h"

#include "app/Mdiedit.h"
#include "app/SourceMemo.h"

#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <vector>

namespace {

class LineNumbersTest : public FrameTest {
protected:
    LineNumbersTest()
        : Editor(Frame->NewChild())
    {
        // Lets the pending show and layout events run, so that the tests read settled geometry.
        QCoreApplication::processEvents();
    }

    TSourceMemo& Memo() const { return *Editor->Memo1; }

    // The rows of the number strip that hold anything but its background.
    std::vector<int> InkedRows() const
    {
        const QImage strip = Memo().LineNumberArea().grab().toImage();
        // The bottom left pixel serves as background, so the strip's last row must carry no digit:
        // a text measured this way has to be shorter than the window.
        const QRgb background = strip.pixel(0, strip.height() - 1);
        std::vector<int> rows;
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = 0; x < strip.width(); ++x) {
                if (strip.pixel(x, y) != background) {
                    rows.push_back(y);
                    break;
                }
            }
        }
        return rows;
    }

    TEditForm* Editor;
};

TEST_F(LineNumbersTest, EachLineIsNumberedBesideTheTextAndOnlyThose)
{
    EXPECT_TRUE(Editor->LineNumbers1->isChecked());
    EXPECT_EQ(Editor->View1->actions(), QList<QAction*> { Editor->LineNumbers1 });
    Memo().setPlainText("one\ntwo\nthree");
    QCoreApplication::processEvents();
    ASSERT_TRUE(Memo().LineNumbersShown());
    EXPECT_TRUE(Memo().LineNumberArea().isVisible());
    // The text starts right of the numbers.
    const QRect strip = Memo().LineNumberArea().geometry();
    EXPECT_GE(Memo().viewport()->x(), strip.right());
    EXPECT_EQ(strip.top(), Memo().viewport()->y());

    // Each number beside its line: strip and text share their top.
    const std::vector<int> rows = InkedRows();
    ASSERT_FALSE(rows.empty());
    std::vector<QRect> lines;
    for (QTextBlock block = Memo().document()->firstBlock(); block.isValid();
         block = block.next()) {
        // These rectangles are in viewport coordinates; they compare directly with strip rows only
        // because both widgets start at the same height, as checked above.
        lines.push_back(Memo().cursorRect(QTextCursor(block)));
    }
    ASSERT_EQ(lines.size(), 3u);
    for (const QRect& band : lines) {
        EXPECT_TRUE(std::any_of(
            rows.begin(), rows.end(), [&](int y) { return y >= band.top() && y <= band.bottom(); }))
            << "line at " << band.top();
    }
    EXPECT_GE(rows.front(), lines.front().top());
    EXPECT_LE(rows.back(), lines.back().bottom());
}

TEST_F(LineNumbersTest, TheStripWidensForMoreDigits)
{
    Memo().setPlainText("a\nb");
    const int two = Memo().LineNumberWidth();
    EXPECT_EQ(Memo().LineNumberArea().width(), two);
    QStringList lines;
    // Two lines need one digit and 1200 need four, so the width has to grow.
    for (int i = 0; i < 1200; ++i) {
        lines.append("x");
    }
    Memo().setPlainText(lines.join('\n'));
    EXPECT_GT(Memo().LineNumberWidth(), two);
    EXPECT_EQ(Memo().LineNumberArea().width(), Memo().LineNumberWidth());
    EXPECT_GE(Memo().viewport()->x(), Memo().LineNumberWidth());
}

TEST_F(LineNumbersTest, TheViewItemHidesAndShowsThem)
{
    const int withNumbers = Memo().viewport()->x();
    Editor->LineNumbers1->trigger();
    EXPECT_FALSE(Editor->LineNumbers1->isChecked());
    EXPECT_FALSE(Memo().LineNumbersShown());
    EXPECT_FALSE(Memo().LineNumberArea().isVisible());
    // With the numbers on, the inset is 3 plus the strip's width; hiding them must give back
    // exactly that width, which LineNumberWidth still reports.
    EXPECT_EQ(Memo().viewport()->x(), withNumbers - Memo().LineNumberWidth());
    // The text inset stays when the numbers go.
    Editor->SetMemoRect();
    EXPECT_EQ(Memo().viewport()->x(), Memo().contentsRect().left() + 3);
    Editor->LineNumbers1->trigger();
    EXPECT_TRUE(Memo().LineNumbersShown());
    EXPECT_EQ(Memo().viewport()->x(), Memo().contentsRect().left() + 3 + Memo().LineNumberWidth());
}

} // namespace
