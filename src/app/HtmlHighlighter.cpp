#include "app/HtmlHighlighter.h"

#include <QTextCharFormat>

THtmlHighlighter::THtmlHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
}

QColor MarkupColour(TMarkupKind kind)
{
    // Colours only: a bold or italic face could change the memo's widths.
    switch (kind) {
    case TMarkupKind::Text:
        break;
    case TMarkupKind::Tag:
        return { 0x00, 0x00, 0xA0 };
    case TMarkupKind::AttributeName:
        return { 0x80, 0x40, 0x00 };
    case TMarkupKind::Value:
        return { 0x00, 0x80, 0x00 };
    case TMarkupKind::Reference:
        return { 0x80, 0x00, 0x80 };
    case TMarkupKind::LiteralReference:
        return { 0xE0, 0x00, 0x00 };
    case TMarkupKind::Comment:
        return { 0x80, 0x80, 0x80 };
    }
    return {};
}

void THtmlHighlighter::highlightBlock(const QString& text)
{
    setCurrentBlockState(ScanMarkupLine(text, previousBlockState(), FKinds));
    const auto length = static_cast<int>(FKinds.size());
    for (int start = 0; start < length;) {
        const TMarkupKind kind = FKinds[static_cast<std::size_t>(start)];
        int end = start + 1;
        while (end < length && FKinds[static_cast<std::size_t>(end)] == kind) {
            ++end;
        }
        if (kind != TMarkupKind::Text) {
            setFormat(start, end - start, MarkupColour(kind));
        }
        start = end;
    }
}
