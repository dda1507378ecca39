#pragma once

// A page's bytes as lines of Unicode text for the editor, and back. The
// encoding is the viewer's decision (byte-order mark, META, valid UTF-8, else
// Windows-1252) or the one the user picks. Every line keeps the line end and
// the bytes it had in the file: a line whose text is still what those bytes
// decode to is written back as those bytes, so a page opened and saved
// unchanged is the same file byte for byte whatever it holds, and an edit
// changes only the bytes of the lines it touches.

#include "reader/Encoding.h"
#include "reader/PageEncoding.h"

#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QTextDocument;

enum class TLineEnd : int { Lf, CrLf, Cr };

// Where a memo line's text came from. A file line holding a character that
// the memo takes as a line break (U+2029 and the frame marks U+FDD0, U+FDD1)
// is several memo lines; the joiner is that character, 0 after the last.
struct TLineOrigin {
    std::size_t Start = 0;
    std::size_t Length = 0;
    TLineEnd End = TLineEnd::Lf;
    char16_t Joiner = 0;
    bool FirstOfLine = true;
};

// How a page is written: its encoding, the byte-order mark it began with, the
// line end that new lines take (the file's first; LF when it has none).
struct TPageForm {
    TEncoding Encoding = TEncoding::Windows1252;
    std::string Bom;
    TLineEnd Usual = TLineEnd::Lf;
};

struct TPageLines {
    // The memo lines joined by "\n".
    QString Text;
    std::vector<TLineOrigin> Lines;
    TPageForm Form;
    // The file's bytes, which the lines point into.
    std::shared_ptr<const std::string> Bytes;
};

// Decodes in the page's own encoding.
TPageLines DecodePage(std::string bytes);
// Decodes in the encoding given; a byte-order mark of that encoding is kept
// apart, any other is text.
TPageLines DecodePage(std::string bytes, TEncoding encoding);

// Loads the lines into the document, each with its origin.
void LoadPageLines(QTextDocument& document, const TPageLines& page);
// The document in the form's encoding: lines with their own text as loaded
// keep their bytes, others are encoded, with "&#N;" for characters the
// encoding cannot hold; a line separator (U+2028) in a line is written as the
// usual line end.
std::string EncodePage(const QTextDocument& document, const TPageForm& form);

// What the code page has no byte for.
enum class TUnmappable {
    // Written as an HTML character reference, "&#337;", so nothing is lost.
    CharacterReference,
    // A "?", for texts that are only shown.
    QuestionMark,
};

std::string UnicodeToAnsi(const QString& text, TUnmappable unmappable);

// A document's raw text (QTextDocument::toRawText) with its paragraph and line
// separators as "\n"; unlike toPlainText it keeps no-break spaces.
QString WithLineFeeds(QString rawText);

// The encoding's name as the editor shows it: "utf-8", "utf-8 with BOM".
QString EncodingCaption(const TPageForm& form);
