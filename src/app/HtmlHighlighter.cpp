#include "app/HtmlHighlighter.h"

#include <QPalette>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {

// The document's text with its line breaks as "\n".
std::u16string TextOf(QString text)
{
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    return text.toStdU16String();
}

} // namespace

THtmlHighlighter::THtmlHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(static_cast<QObject*>(document))
{
    // Connected before the highlighter's own reaction, so that the reading is
    // up to date when the lines are coloured.
    FFollowing = connect(document, &QTextDocument::contentsChange, this,
        [this](int position, int removed, int added) { Follow(position, removed, added); });
    QString text = document->toRawText();
    // The last block's end is no character of the text.
    if (!text.isEmpty()) {
        text.chop(1);
    }
    FMap.Reset(TextOf(text), TEncoding::Windows1252);
    setDocument(document);
}

THtmlHighlighter::~THtmlHighlighter()
{
    // Taking the colours away changes the document: no more following it.
    disconnect(FFollowing);
}

void THtmlHighlighter::Follow(int position, int removed, int added)
{
    QTextDocument& doc = *document();
    const auto size = static_cast<std::size_t>(doc.characterCount() - 1);
    const auto from = static_cast<std::size_t>(position);
    const std::size_t end = std::min(from + static_cast<std::size_t>(added), size);
    QString addedText;
    if (end > from) {
        QTextCursor cursor(&doc);
        cursor.setPosition(position);
        cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
        addedText = cursor.selectedText();
    }
    const std::size_t before = FMap.Text().size();
    const std::size_t gone
        = std::min(static_cast<std::size_t>(removed), before > from ? before - from : 0);
    const TMarkupMap::TRange changed = FMap.Change(from, gone, TextOf(addedText));
    // The lines from the edit on are coloured again while the next one's
    // colours change; lines further on that changed behind one that did not
    // are coloured once the edit is through.
    if (changed.From < from || changed.To > end) {
        QTimer::singleShot(0, this, [this, changed] { Recolour(changed); });
    }
}

void THtmlHighlighter::Recolour(TMarkupMap::TRange range)
{
    const int last = document()->characterCount() - 1;
    QTextBlock block = document()->findBlock(
        static_cast<int>(std::min<std::size_t>(range.From, static_cast<std::size_t>(last))));
    while (block.isValid() && static_cast<std::size_t>(block.position()) < range.To) {
        rehighlightBlock(block);
        block = block.next();
    }
}

void THtmlHighlighter::SetEncoding(TEncoding encoding)
{
    if (encoding != FMap.Encoding()) {
        FMap.Reset(FMap.Text(), encoding);
        rehighlight();
    }
}

void THtmlHighlighter::SetDark(bool dark)
{
    if (dark != FDark) {
        FDark = dark;
        rehighlight();
    }
}

int THtmlHighlighter::KindsHash(const QTextBlock& block) const
{
    if (!block.isValid()) {
        return 0;
    }
    uint32_t hash = 2166136261u;
    const auto start = static_cast<std::size_t>(block.position());
    const std::size_t end
        = std::min(start + static_cast<std::size_t>(block.length() - 1), FMap.Text().size());
    for (std::size_t i = start; i < end; ++i) {
        hash = (hash ^ (static_cast<uint32_t>(FMap.KindAt(i)) | (FMap.StartsAt(i) ? 16u : 0u)))
            * 16777619u;
    }
    return static_cast<int>(hash & 0x3FFFFFFF);
}

void THtmlHighlighter::highlightBlock(const QString& text)
{
    const QTextBlock block = currentBlock();
    const auto start = static_cast<std::size_t>(block.position());
    const std::size_t length = std::min(static_cast<std::size_t>(text.size()),
        FMap.Text().size() - std::min(start, FMap.Text().size()));
    for (std::size_t i = 0; i < length;) {
        const TMarkupKind kind = FMap.KindAt(start + i);
        std::size_t end = i + 1;
        while (end < length && FMap.KindAt(start + end) == kind) {
            ++end;
        }
        if (kind != TMarkupKind::Text) {
            setFormat(static_cast<int>(i), static_cast<int>(end - i), MarkupColour(kind, FDark));
        }
        i = end;
    }
    // The state changes exactly when the next line's colours changed.
    setCurrentBlockState(KindsHash(block.next()));
}

QColor MarkupColour(TMarkupKind kind, bool dark)
{
    // Colours only: a bold or italic face could change the memo's widths.
    switch (kind) {
    case TMarkupKind::Text:
        break;
    case TMarkupKind::Tag:
        return dark ? QColor(0x80, 0xB0, 0xFF) : QColor(0x00, 0x00, 0xA0);
    case TMarkupKind::AttributeName:
        return dark ? QColor(0xF0, 0xB0, 0x60) : QColor(0x80, 0x40, 0x00);
    case TMarkupKind::Value:
        return dark ? QColor(0x90, 0xE0, 0x80) : QColor(0x00, 0x80, 0x00);
    case TMarkupKind::Reference:
        return dark ? QColor(0xE0, 0x90, 0xF0) : QColor(0x80, 0x00, 0x80);
    case TMarkupKind::LiteralReference:
        return dark ? QColor(0xFF, 0x70, 0x70) : QColor(0xE0, 0x00, 0x00);
    case TMarkupKind::Comment:
        return dark ? QColor(0xA0, 0xA0, 0xA0) : QColor(0x80, 0x80, 0x80);
    case TMarkupKind::RawText:
        return dark ? QColor(0x70, 0xD0, 0xD0) : QColor(0x00, 0x70, 0x70);
    }
    return {};
}

bool IsDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Base).lightness() < 128;
}
