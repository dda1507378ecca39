#include "reader/Lexer.h"

#include "reader/ParseError.h"
#include "reader/Symbols.h"

#include <memory>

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

// CR, 32 to 254 except "&", "<" and ">".
constexpr bool IsTextChar(uint8_t c)
{
    return c == CR || (c >= 32 && c <= 254 && c != '&' && c != '<' && c != '>');
}

} // namespace

THtmlLexer::THtmlLexer()
{
    TokenText.reserve(MaxTokenText);
    FTagName.reserve(MaxTagName);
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
            throw EParseError("Open Comment at End of HTML File");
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

void THtmlLexer::CollectName(std::string& name, std::size_t limit)
{
    name.clear();
    while (IsLetterUp(CurCharUp)) {
        if (name.size() < limit) {
            name.push_back(static_cast<char>(CurCharUp));
        }
        NextChar();
    }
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
    CollectName(FTagName, MaxTagName);
    if (const TTagEntry* entry = FindTag(FTagName)) {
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
    TokenText = "&";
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
    TokenText.clear();
    while (TokenText.size() < MaxTextRun && IsTextChar(CurChar)) {
        if (CurChar == ' ' || CurChar == CR) {
            TokenText += ' ';
            SkipBlanks();
        } else {
            TokenText += static_cast<char>(CurChar);
            NextChar();
        }
    }
    if (TokenText.empty()) {
        return false;
    }
    CurSymbol = hsText;
    return true;
}
