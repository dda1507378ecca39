#include "reader/Lexer.h"

#include "reader/ParseError.h"
#include "reader/Symbols.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

constexpr uint8_t Tab = 9;
constexpr uint8_t LF = 10;
constexpr uint8_t CR = 13;

bool IsLetterUp(uint8_t up)
{
    return up >= 'A' && up <= 'Z';
}
bool IsDigit(uint8_t c)
{
    return c >= '0' && c <= '9';
}

constexpr bool IsTextChar(uint8_t c)
{
    return HasClass(c, ccText);
}
constexpr bool IsPlainText(uint8_t c)
{
    return HasClass(c, ccPlainText);
}
constexpr bool IsLetter(uint8_t c)
{
    return HasClass(c, ccLetter);
}

} // namespace

THtmlLexer::THtmlLexer()
{
    TokenText.reserve(MaxTokenText);
    FAttrName.reserve(MaxAttrName);
    FAttrText.reserve(MaxAttrValue);
}

void THtmlLexer::Reset()
{
    CurChar = 0;
    CurCharUp = 0;
    SavedChar = 0;
    CurSymbol = hsEof;
    TokenText.clear();
    HeadingLevel = 0;
    AttrList.Clear();
    LineNumber = 1;
    TokenLine = 1;
    FInComment = false;
}

uint8_t THtmlLexer::FoldControl(uint8_t c)
{
    switch (c) {
    case CR:
    case LF: {
        const uint8_t next = Source.ReadRawChar();
        if (next != (c == CR ? LF : CR)) {
            SavedChar = next;
        }
        ++LineNumber;
        return CR;
    }
    case Tab:
        return ' ';
    case EndChar:
        if (FInComment) {
            throw EParseError("Open Comment at End of HTML File", FCommentLine);
        }
        return c;
    default:
        return c;
    }
}

void THtmlLexer::SkipComments()
{
    // CurChar is "<", so no character is pushed back yet.
    for (;;) {
        const uint8_t next = Source.ReadRawChar();
        if (next != '!') {
            SavedChar = next;
            return;
        }
        FInComment = true;
        FCommentLine = LineNumber;
        do {
            ReadChar();
        } while (CurChar != '>');
        FInComment = false;
        ReadChar();
        if (CurChar != '<') {
            return;
        }
    }
}

void THtmlLexer::SkipBlanks()
{
    // Tabs are blanks by now.
    while (CurChar == ' ' || CurChar == CR) {
        NextChar();
    }
}

void THtmlLexer::NextToken()
{
    TokenText.clear();
    TokenLine = LineNumber;
    if (CurChar == EndChar) {
        CurSymbol = hsEof;
        return;
    }
    if (CurChar == '<') {
        ReadTag();
        return;
    }
    if (ReadEntity() || ReadTextRun()) {
        return;
    }
    CurSymbol = hsOtherChar;
    TokenText.assign(1, static_cast<char>(CurChar));
    NextChar();
}

std::string_view THtmlLexer::CollectName(std::size_t limit)
{
    std::size_t length = 0;
    while (IsLetterUp(CurCharUp)) {
        if (length < limit) {
            FName[length++] = static_cast<char>(CurCharUp);
        }
        const std::string_view letters = TakePlain(IsLetter, static_cast<std::size_t>(-1));
        for (const char c : letters.substr(0, limit - length)) {
            FName[length++] = static_cast<char>(UpperCase[static_cast<uint8_t>(c)]);
        }
        NextChar();
    }
    return { FName, length };
}

void THtmlLexer::ReadTag()
{
    NextChar();
    bool endTag = false;
    if (CurCharUp == '/') {
        endTag = true;
        NextChar();
    }
    CurSymbol = hsUnknownTag;
    if (const TTagEntry* entry = FindTag(CollectName(MaxTagName))) {
        CurSymbol = endTag ? entry->End : entry->Start;
    }
    SkipBlanks();
    HeadingLevel = 0;
    if ((CurSymbol == hsHeading || CurSymbol == hsHeadingEnd) && CurCharUp >= '1'
        && CurCharUp <= '6') {
        HeadingLevel = CurCharUp - '0';
        NextChar();
    } else {
        const bool keep = IsAttributeTag(CurSymbol);
        if (keep) {
            AttrList.Clear();
        }
        THtmlSymbol which;
        int32_t value;
        while (ReadAttribute(which, value, FAttrText)) {
            if (keep) {
                AttrList.Add(std::make_unique<TAttribute>(which, value, FAttrText));
            }
        }
    }
    while (CurCharUp != '>' && CurCharUp != EndChar) {
        NextChar();
    }
    NextChar();
}

bool THtmlLexer::ReadEntity()
{
    if (CurCharUp != '&') {
        return false;
    }
    CurSymbol = hsText;
    NextChar();
    TokenText.assign(1, '&');
    if (CurCharUp == '#') {
        NextChar();
        TokenText += '#';
        int digits = 0;
        int code = 0;
        for (;;) {
            if (digits == 4 || (CurCharUp != ';' && !IsDigit(CurCharUp))) {
                return true; // stays literal: "&#" and the digits
            }
            if (CurCharUp == ';') {
                NextChar();
                const bool shown = code == 9 || code == 10 || (code >= 32 && code <= 255);
                TokenText.assign(1, static_cast<char>(shown ? code : 1));
                return true;
            }
            TokenText += static_cast<char>(CurChar);
            code = code * 10 + (CurChar - '0');
            ++digits;
            NextChar();
        }
    }
    for (;;) {
        const std::size_t letters = TokenText.size() - 1;
        if (letters == 7 || (CurCharUp != ';' && !IsLetterUp(CurCharUp))) {
            return true; // stays literal: "&" and the name
        }
        if (CurCharUp == ';') {
            NextChar();
            const int code = FindEntity(std::string_view(TokenText).substr(1));
            if (code >= 0) {
                TokenText.assign(1, static_cast<char>(code));
            } else {
                TokenText += ';';
            }
            return true;
        }
        TokenText += static_cast<char>(CurChar);
        NextChar();
    }
}

bool THtmlLexer::ReadTextRun()
{
    char run[MaxTextRun];
    std::size_t length = 0;
    while (length < MaxTextRun && IsTextChar(CurChar)) {
        if (CurChar == ' ' || CurChar == CR) {
            run[length++] = ' ';
            SkipBlanks();
        } else {
            run[length++] = static_cast<char>(CurChar);
            // Plain bytes with single blanks between them come out of NextChar
            // unchanged and need no collapsing: take them at once.
            bool afterBlank = false;
            const auto plainOrSingleBlank = [&afterBlank](uint8_t c) {
                if (c == ' ') {
                    return !std::exchange(afterBlank, true);
                }
                afterBlank = false;
                return IsPlainText(c);
            };
            const std::string_view plain = TakePlain(plainOrSingleBlank, MaxTextRun - length);
            std::copy(plain.begin(), plain.end(), run + length);
            length += plain.size();
            // Asked before NextChar, which may refill the buffer plain points into.
            const bool blankTaken = !plain.empty() && plain.back() == ' ';
            NextChar();
            if (blankTaken) {
                SkipBlanks(); // more blanks after the taken one collapse into it
            }
        }
    }
    TokenText.assign(run, length);
    if (length == 0) {
        return false;
    }
    CurSymbol = hsText;
    return true;
}
