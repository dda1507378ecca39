#pragma once

// Colours a page's source in the memo as the viewer will read it: tags,
// attribute names and values, character references (those the viewer keeps
// as written in a colour of their own) and comments. Only changed lines are
// read again, and the lines after them while the place at their end changes.

#include "app/MarkupScanner.h"

#include <QColor>
#include <QSyntaxHighlighter>

#include <vector>

class THtmlHighlighter : public QSyntaxHighlighter {
public:
    explicit THtmlHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    std::vector<TMarkupKind> FKinds;
};

// The colour of a kind of text; plain text keeps the memo's own.
QColor MarkupColour(TMarkupKind kind);
