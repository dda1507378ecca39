/*
 * Loads a page's bytes into the document, gives them back for saving and keeps a strip of line
 * numbers beside the text. LoadPage stores the page's form, and PageBytes encodes with what
 * PageForm answers, which for a text that came from no file depends on its own META. The strip is
 * a child widget lying in the left viewport margin, so UpdateMargins sets the margin and then
 * places the strip.
 */
#include "app/SourceMemo.h"

#include "app/LineNumberArea.h"
#include "reader/MetaPrescan.h"

#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocumentFragment>

#include <algorithm>

namespace {

constexpr int NumberGap = 4;

} // namespace

TSourceMemo::TSourceMemo(QWidget* parent)
    : QPlainTextEdit(parent)
    , FLineNumbers(new TLineNumberArea(*this))
{
    FLineNumbers->hide();
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateMargins(); });
    // A nonzero dy means the text was scrolled, so the strip's pixels move along; otherwise just
    // the rows of the repainted area are drawn again.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& area, int dy) {
        if (dy != 0) {
            FLineNumbers->scroll(0, dy);
        } else {
            FLineNumbers->update(0, area.y(), FLineNumbers->width(), area.height());
        }
    });
}

void TSourceMemo::LoadPage(std::string bytes)
{
    const TPageLines page = DecodePage(std::move(bytes));
    FForm = page.Form;
    FFromFile = true;
    LoadPageLines(*document(), page);
    document()->setModified(false);
}

void TSourceMemo::LoadPage(std::string bytes, TEncoding encoding)
{
    const TPageLines page = DecodePage(std::move(bytes), encoding);
    FForm = page.Form;
    FFromFile = true;
    LoadPageLines(*document(), page);
    document()->setModified(false);
}

TPageForm TSourceMemo::PageForm() const
{
    if (FFromFile) {
        return FForm;
    }
    // A META is looked for where the viewer looks, in the first bytes.
    QString start;
    // Whole blocks are added, so the text may run past the limit by the rest of the last one.
    for (QTextBlock block = document()->firstBlock(); block.isValid()
         && start.size() < static_cast<qsizetype>(TPageEncodingSniffer::PrescanLength);
         block = block.next()) {
        start += block.text() + '\n';
    }
    TPageForm form = FForm;
    form.Encoding = PrescanMetaCharset(UnicodeToAnsi(start, TUnmappable::QuestionMark))
                        .value_or(TEncoding::Windows1252);
    return form;
}

std::string TSourceMemo::PageBytes() const
{
    return EncodePage(*document(), PageForm());
}

QString TSourceMemo::Text() const
{
    return WithLineFeeds(document()->toRawText());
}

void TSourceMemo::SetTextInset(int horizontal, int vertical)
{
    // The document's own margin would add to the insets.
    document()->setDocumentMargin(0);
    FInsetX = horizontal;
    FInsetY = vertical;
    UpdateMargins();
}

void TSourceMemo::SetLineNumbersShown(bool shown)
{
    FLineNumbers->setVisible(shown);
    UpdateMargins();
}

bool TSourceMemo::LineNumbersShown() const
{
    // isVisible() would be false as long as the window itself is not shown.
    return !FLineNumbers->isHidden();
}

int TSourceMemo::LineNumberWidth() const
{
    // 7 lines get room for two digits, 1234 lines for four.
    const int digits = std::max(2, static_cast<int>(QString::number(blockCount()).size()));
    return fontMetrics().horizontalAdvance(QString(digits, '9')) + 2 * NumberGap;
}

QWidget& TSourceMemo::LineNumberArea() const
{
    return *FLineNumbers;
}

void TSourceMemo::UpdateMargins()
{
    const int numbers = LineNumbersShown() ? LineNumberWidth() : 0;
    setViewportMargins(numbers + FInsetX, FInsetY, FInsetX, FInsetY);
    PlaceLineNumbers();
}

void TSourceMemo::PlaceLineNumbers()
{
    // Strip and viewport share top and height, so a y in one is the same y in the other; scrolling
    // and painting count on it.
    const QRect inside = contentsRect();
    FLineNumbers->setGeometry(
        inside.left(), inside.top() + FInsetY, LineNumberWidth(), viewport()->height());
}

void TSourceMemo::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    PlaceLineNumbers();
}

void TSourceMemo::PaintLineNumbers(const QPaintEvent& event)
{
    QPainter painter(FLineNumbers);
    painter.fillRect(event.rect(), palette().color(QPalette::Window));
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int width = FLineNumbers->width() - NumberGap;
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event.rect().bottom()) {
        // A wrapped line is one block of several screen lines, so its number stands at the first
        // and the next block starts below them all.
        const int bottom = top + qRound(blockBoundingRect(block).height());
        if (block.isVisible() && bottom >= event.rect().top()) {
            painter.drawText(0, top, width, fontMetrics().height(), Qt::AlignRight,
                QString::number(block.blockNumber() + 1));
        }
        block = block.next();
        top = bottom;
    }
}

QMimeData* TSourceMemo::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    // toPlainText() would turn no-break spaces into plain ones; the raw text has its own paragraph
    // separators instead of line feeds.
    data->setText(WithLineFeeds(textCursor().selection().toRawText()));
    return data;
}
