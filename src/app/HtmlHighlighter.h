#pragma once

// Colours a page's source in the memo as the viewer's reader reads it: the
// reader's lexer reads the memo's text with its spans noted (TMarkupMap), an
// edit is read again only as far as it changes the reading, and only the
// lines whose colours changed are coloured again.

#include "reader/MarkupMap.h"

#include <QColor>
#include <QSyntaxHighlighter>

class THtmlHighlighter : public QSyntaxHighlighter {
public:
    explicit THtmlHighlighter(QTextDocument* document);
    ~THtmlHighlighter() override;

    // The reading of the document's text, line ends as "\n".
    const TMarkupMap& Map() const { return FMap; }
    // The encoding the page was read in, which decides some of its reading
    // (a Windows-1252 page's byte 255 is no text): the whole text is read
    // again when it changes.
    void SetEncoding(TEncoding encoding);
    // Colours for a dark background, or for a light one.
    void SetDark(bool dark);
    bool Dark() const { return FDark; }

protected:
    void highlightBlock(const QString& text) override;

private:
    void Follow(int position, int removed, int added);
    // A line's kinds, as a number that changes when they change.
    int KindsHash(const QTextBlock& block) const;
    void Recolour(TMarkupMap::TRange range);

    TMarkupMap FMap;
    QMetaObject::Connection FFollowing;
    bool FDark = false;
};

// The colour of a kind of text; plain text keeps the memo's own. The dark set
// stays readable on a dark background.
QColor MarkupColour(TMarkupKind kind, bool dark = false);
// The palette is dark: its base, the memo's background, is darker than mid grey.
bool IsDarkPalette(const QPalette& palette);
