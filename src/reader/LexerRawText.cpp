#include "reader/Lexer.h"

#include <string_view>

// Nothing inside is a tag, a reference or a comment; the element ends at
// "</" and its name in any case, followed by a blank, a line end, "/" or ">".
// The first MaxTokenText characters of the content become TokenText. Without
// an end tag the element takes the rest of the page.
void THtmlLexer::ReadRawText()
{
    const std::string_view endTag = CurSymbol == hsScriptText ? "</SCRIPT" : "</STYLE";
    FOwnText.clear();
    // The characters read, and how many of the last ones match endTag so far.
    std::size_t count = 0;
    std::size_t matched = 0;
    const std::size_t contentStart = Spans ? Source.Position(Source.Ahead()) : 0;
    for (;;) {
        ReadChar();
        if (CurChar == EndChar) {
            if (Spans) [[unlikely]] {
                NoteSpan(TMarkupKind::RawText, contentStart);
            }
            TokenText = FOwnText;
            return;
        }
        if (matched == endTag.size()) {
            if (CurChar == ' ' || CurChar == 13 || CurChar == '/' || CurChar == '>') {
                break;
            }
            matched = 0; // "</SCRIPTS" is text
        }
        if (CurCharUp == static_cast<uint8_t>(endTag[matched])) {
            ++matched;
        } else {
            matched = CurChar == '<' ? 1 : 0;
        }
        if (FOwnText.size() < MaxTokenText) {
            FOwnText += CurChar;
        }
        ++count;
    }
    if (Spans) [[unlikely]] {
        const std::size_t contentEnd = CurPosition() - endTag.size();
        if (contentEnd > contentStart) {
            Spans->push_back({ TMarkupKind::RawText, contentStart, contentEnd });
        }
    }
    if (FOwnText.size() > count - endTag.size()) {
        FOwnText.resize(count - endTag.size());
    }
    TokenText = FOwnText;
    // The rest of the end tag goes as any tag's does.
    while (CurCharUp != '>' && CurCharUp != EndChar) {
        NextChar();
    }
    NextChar();
}
