#include "reader/Lexer.h"

#include "reader/Symbols.h"
#include "surface/UnicodeText.h"

#include <algorithm>
#include <charconv>

template <bool WithSpans>
bool THtmlLexer::ReadAttribute(THtmlSymbol& which, int32_t& value, std::string& name)
{
    which = hsUnknownAttr;
    SkipBlanks();
    TNameKey key;
    const std::size_t nameStart = WithSpans ? CurPosition() : 0;
    if (!ReadAttrName(key)) {
        return false;
    }
    if constexpr (WithSpans) {
        NoteSpan(TMarkupKind::AttributeName, nameStart);
    }
    which = FindAttributeName(key);
    SkipBlanks();
    name.clear();
    FAttrValue.clear();
    value = 0;
    if (CurCharUp == '=') {
        NextChar();
        SkipBlanks();
        const std::size_t valueStart = WithSpans ? CurPosition() : 0;
        if (!ReadPlainQuotedValue(name)) {
            // An ID is a name even when it starts with a digit.
            if (!ReadQuotedValue(FAttrValue) && (which == hsId || !ReadNumberValue(value))
                && !ReadPlainBareValue(name)) {
                ReadBareValue(FAttrValue);
            }
            AppendUtf16AsUtf8(name, FAttrValue);
        }
        if constexpr (WithSpans) {
            NoteSpan(TMarkupKind::Value, valueStart);
        }
    }
    return true;
}

template bool THtmlLexer::ReadAttribute<false>(THtmlSymbol&, int32_t&, std::string&);
template bool THtmlLexer::ReadAttribute<true>(THtmlSymbol&, int32_t&, std::string&);

bool THtmlLexer::ReadAttrName(TNameKey& key)
{
    if (CurCharUp < 'A' || CurCharUp > 'Z') {
        return false;
    }
    key = CollectName();
    return true;
}

bool THtmlLexer::ReadPlainQuotedValue(std::string& text)
{
    if (CurChar != '"' && CurChar != '\'') {
        return false;
    }
    const char16_t* const start = Source.Ahead();
    // The closing quote may stand just after the longest value.
    const char16_t* const end
        = start + std::min(MaxAttrValue + 1, static_cast<std::size_t>(Source.BufferEnd() - start));
    const char16_t* p = start;
    while (p != end && HasClass(*p, ccPlainQuoted)) {
        ++p;
    }
    if (p == end || *p != CurChar) {
        return false;
    }
    AppendValue(text, start, p);
    Source.SkipTo(p + 1);
    NextChar();
    return true;
}

bool THtmlLexer::ReadPlainBareValue(std::string& text)
{
    // CurChar, of the class, was read as it stands just before Ahead().
    if (!HasClass(CurChar, ccPlainBare)) {
        return false;
    }
    const char16_t* const start = Source.Ahead() - 1;
    const char16_t* const end = Source.BufferEnd();
    const char16_t* p = start + 1;
    while (p != end && HasClass(*p, ccPlainBare)) {
        ++p;
    }
    // What ends the value, read by NextChar with a look at the character
    // after it at most.
    if (end - p < 2 || static_cast<std::size_t>(p - start) >= MaxAttrValue
        || (*p != ' ' && *p != '>' && *p != 13 && *p != 10 && *p != 9 && *p != EndChar)) {
        return false;
    }
    AppendValue(text, start, p);
    Source.SkipTo(p);
    NextChar();
    return true;
}

void THtmlLexer::AppendValue(std::string& text, const char16_t* start, const char16_t* end)
{
    char16_t all = 0;
    for (const char16_t* p = start; p != end; ++p) {
        all |= *p;
    }
    if (all < 0x80) {
        // ASCII, as most values are, is its own UTF-8.
        const std::size_t at = text.size();
        text.resize(at + static_cast<std::size_t>(end - start));
        std::copy(start, end, text.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
        AppendUtf16AsUtf8(text, std::u16string_view(start, static_cast<std::size_t>(end - start)));
    }
}

bool THtmlLexer::ReadQuotedValue(std::u16string& text)
{
    if (CurCharUp != '"' && CurCharUp != '\'') {
        return false;
    }
    const char16_t quote = CurCharUp;
    NextChar();
    text.clear();
    do {
        if (CurCharUp == quote || CurCharUp == '>' || CurCharUp == EndChar) {
            break;
        }
        // A line end inside quotes vanishes without a blank.
        if (CurChar != 13) {
            text += CurChar;
        }
        text += TakeAhead(ccPlainQuoted, MaxAttrValue - std::min(text.size(), MaxAttrValue));
        NextChar();
    } while (text.size() < MaxAttrValue);
    // A pair cut at the bound is read and dropped whole, as the attribute's
    // bound of 255 units drops it from a new entry.
    if (text.size() == MaxAttrValue && IsHighSurrogate(text.back()) && IsLowSurrogate(CurChar)) {
        text.pop_back();
        NextChar();
    }
    if (CurCharUp == quote) {
        NextChar();
    }
    return true;
}

bool THtmlLexer::ReadNumberValue(int32_t& value)
{
    if (CurCharUp != '-' && (CurCharUp < '0' || CurCharUp > '9')) {
        return false;
    }
    char digits[MaxNumberText];
    std::size_t count = 0;
    if (CurCharUp == '-') {
        digits[count++] = '-';
        NextChar();
    }
    while (CurCharUp >= '0' && CurCharUp <= '9') {
        if (count < MaxNumberText) {
            digits[count++] = static_cast<char>(CurCharUp);
        }
        // The digits after it in the buffer pass NextChar unchanged.
        const char16_t* p = Source.Ahead();
        for (const char16_t* const end = Source.BufferEnd(); p != end && *p >= '0' && *p <= '9';
             ++p) {
            if (count < MaxNumberText) {
                digits[count++] = static_cast<char>(*p);
            }
        }
        Source.SkipTo(p);
        NextChar();
    }
    SkipBlanks();
    // The percent sign only marks the number; it is not kept.
    if (CurChar == '%') {
        NextChar();
    }
    // "-" alone and numbers out of range are no number.
    if (std::from_chars(digits, digits + count, value).ec != std::errc()) {
        value = 0;
    }
    return true;
}

void THtmlLexer::ReadBareValue(std::u16string& text)
{
    text.clear();
    while (CurCharUp != ' ' && CurCharUp != 13 && CurCharUp != EndChar && CurCharUp != '>') {
        if (text.size() < MaxAttrValue) {
            text += CurChar;
        }
        const std::u16string_view plain = TakeAhead(ccPlainBare, static_cast<std::size_t>(-1));
        text += plain.substr(0, MaxAttrValue - text.size());
        NextChar();
    }
    // The dropped rest may have taken the second half of the last pair.
    if (text.size() == MaxAttrValue && IsHighSurrogate(text.back())) {
        text.pop_back();
    }
}
