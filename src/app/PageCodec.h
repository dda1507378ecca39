#pragma once

// Pages are bytes of the Windows ANSI code page (1252). In the editor they are
// lines of Unicode text; every byte maps to one character and back, and every
// line keeps the line end it had in the file, so a page opened and saved
// unchanged is the same file byte for byte.

#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QTextDocument;

enum class TLineEnd : int { Lf, CrLf, Cr };

struct TPageLines {
    // The lines joined by "\n".
    QString Text;
    // The line end after each line but the last.
    std::vector<TLineEnd> Ends;
    // The file's first line end, given to lines that are new; LF when none.
    TLineEnd Usual = TLineEnd::Lf;
};

TPageLines DecodePage(std::string_view bytes);

// What the code page has no byte for.
enum class TUnmappable {
    // Written as an HTML character reference, "&#337;", so nothing is lost.
    CharacterReference,
    // A "?", for texts that are only shown.
    QuestionMark,
};

// The byte of a character, or -1 when the code page has none.
int AnsiByteOf(char32_t character);
std::string UnicodeToAnsi(const QString& text, TUnmappable unmappable);

// The document's blocks as one block a line, in the page's bytes. Blocks keep
// their line end as user data; others take the usual one.
void LoadPageLines(QTextDocument& document, const TPageLines& page);
std::string EncodePage(const QTextDocument& document, TLineEnd usual);

// A document's raw text (QTextDocument::toRawText) with its paragraph and line
// separators as "\n"; unlike toPlainText it keeps no-break spaces.
QString WithLineFeeds(QString rawText);
