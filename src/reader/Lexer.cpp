#include "reader/Lexer.h"

#include "reader/CharacterReferences.h"
#include "reader/ParseError.h"
#include "reader/Symbols.h"
#include "surface/UnicodeText.h"

#include <algorithm>
#include <bit>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char16_t Tab = 9;
constexpr char16_t LF = 10;
constexpr char16_t CR = 13;
// Digits of a numeric reference past these are no reference: the text stays.
constexpr std::size_t MaxReferenceDigits = 140;

bool IsLetterUp(char16_t up)
{
    return up >= 'A' && up <= 'Z';
}
bool IsDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}
int DigitValue(char16_t c, int base)
{
    if (IsDigit(c)) {
        return c - '0';
    }
    const char16_t up = UpperCase(c);
    if (base == 16 && up >= 'A' && up <= 'F') {
        return up - 'A' + 10;
    }
    return -1;
}

constexpr bool IsTextChar(char16_t c)
{
    return HasClass(c, ccText);
}
constexpr bool IsPlainText(char16_t c)
{
    return HasClass(c, ccPlainText);
}
constexpr bool IsLetter(char16_t c)
{
    return static_cast<unsigned>((c | 32) - 'a') < 26;
}

// The plain characters from p on and the single blanks between them, what a
// text run takes as it stands: answers where they end, and with Copy copies
// them to out (else out is not used). A blank right after one before p ends them at once. Units of
// out up to the window's length may be written past their end.
template <bool Copy>
const char16_t* ScanPlainText(
    const char16_t* p, const char16_t* end, char16_t* out, bool afterBlank)
{
    uint32_t blankBefore = afterBlank ? 1 : 0;
#if defined(__SSE2__)
    // Sixteen characters at a time narrowed to bytes, as cheap as Latin text
    // was as bytes. Narrowing keeps the units below U+0100 and turns the others
    // into 0 or 255, which stop here; where the first stop is a unit below
    // U+00FF it is the exact one, else the exact test below goes on from it.
    while (end - p >= 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
        if constexpr (Copy) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), low);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), high);
        }
        const __m128i bytes = _mm_packus_epi16(low, high);
        // 255 wraps to 0, so one unsigned comparison finds it with 0 to 31.
        const __m128i next = _mm_add_epi8(bytes, _mm_set1_epi8(1));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(next, _mm_set1_epi8(32)), next);
        const __m128i markup = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')),
            _mm_cmpeq_epi8(_mm_or_si128(bytes, _mm_set1_epi8(2)), _mm_set1_epi8('>')));
        const auto blanks
            = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
        const uint32_t stops
            = static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(control, markup)))
            | (blanks & (blanks << 1 | blankBefore));
        if (stops != 0) {
            const int stop = std::countr_zero(stops);
            p += stop;
            if constexpr (Copy) {
                out += stop;
            }
            if (*p < 0xFF) {
                return p;
            }
            blankBefore = 0; // the unit at p is no blank
            break;
        }
        blankBefore = blanks >> 15;
        p += 16;
        if constexpr (Copy) {
            out += 16;
        }
    }
    // Eight characters at a time while they hold no stop: a control
    // character, U+00FF, U+FFFF, "&", "<", ">", or a blank after a blank.
    while (end - p >= 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if constexpr (Copy) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), units);
        }
        // Below 32 exactly when taking 31 away saturates at 0.
        const __m128i control
            = _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(31)), _mm_setzero_si128());
        const __m128i none = _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(0xFF)),
            _mm_cmpeq_epi16(units, _mm_set1_epi16(-1)));
        // "<" and ">" differ only in bit 1.
        const __m128i markup = _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16('&')),
            _mm_cmpeq_epi16(_mm_or_si128(units, _mm_set1_epi16(2)), _mm_set1_epi16('>')));
        const __m128i zero = _mm_setzero_si128();
        const auto blanks = static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(units, _mm_set1_epi16(' ')), zero)));
        const uint32_t stops = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(
                                   _mm_or_si128(_mm_or_si128(control, none), markup), zero)))
            | (blanks & (blanks << 1 | blankBefore));
        if (stops != 0) {
            return p + std::countr_zero(stops);
        }
        blankBefore = blanks >> 7;
        p += 8;
        if constexpr (Copy) {
            out += 8;
        }
    }
#endif
    if (blankBefore != 0 && p != end && *p == ' ') {
        return p;
    }
    for (;;) {
        while (p != end && IsPlainText(*p)) {
            if constexpr (Copy) {
                *out++ = *p;
            }
            ++p;
        }
        if (p == end || *p != ' ') {
            return p;
        }
        if constexpr (Copy) {
            *out++ = *p;
        }
        ++p;
        if (p == end || !IsPlainText(*p)) {
            return p; // more blanks after this one collapse into it
        }
    }
}

} // namespace

THtmlLexer::THtmlLexer()
{
    FOwnText.reserve(MaxTokenText);
    FAttrText.reserve(MaxAttrValue);
}

void THtmlLexer::Reset()
{
    CurChar = 0;
    CurCharUp = 0;
    CurSymbol = hsEof;
    TokenText = {};
    HeadingLevel = 0;
    AttrList.Clear();
    LineNumber = 1;
    TokenLine = 1;
    FInComment = false;
    Ids.clear();
    TokenIds = 0;
    FControlEnd = nullptr;
}

std::size_t THtmlLexer::CurPosition() const
{
    const char16_t* const ahead = Source.Ahead();
    return ahead == FControlEnd ? FControlStart : Source.Position(ahead) - 1;
}

void THtmlLexer::NoteSpan(TMarkupKind kind, std::size_t start)
{
    const std::size_t end = CurPosition();
    if (end > start) {
        Spans->push_back({ kind, start, end });
    }
}

char16_t THtmlLexer::FoldControlSpans(char16_t c)
{
    const std::size_t after = Source.Position(Source.Ahead());
    FControlStart = Source.PastEnd() ? after : after - 1;
    // Spans, and with them this call, end for the folding below.
    TMarkupSpans* const spans = Spans;
    Spans = nullptr;
    try {
        const char16_t folded = FoldControl(c);
        Spans = spans;
        FControlEnd = Source.Ahead();
        return folded;
    } catch (const EParseError&) {
        Spans = spans;
        // A comment open at the end runs to it.
        Spans->push_back({ TMarkupKind::Comment, FCommentStart, FControlStart });
        throw;
    }
}

char16_t THtmlLexer::FoldControl(char16_t c)
{
    if (Spans) [[unlikely]] {
        return FoldControlSpans(c);
    }
    switch (c) {
    case CR:
    case LF: {
        // The other half of a CR LF or LF CR pair goes with it, and so does a
        // NUL right after a line end.
        const char16_t next = Source.PeekRawChar();
        if (next == (c == CR ? LF : CR) || next == 0) {
            Source.SkipRawChar();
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
    for (;;) {
        const char16_t next = Source.PeekRawChar();
        if (next != '!') {
            // A NUL right after "<" is dropped.
            if (next == 0) {
                const std::size_t start = Spans ? Source.Position(Source.Ahead()) - 1 : 0;
                Source.SkipRawChar();
                if (Spans) [[unlikely]] {
                    FControlStart = start;
                    FControlEnd = Source.Ahead();
                }
            }
            return;
        }
        if (Spans) [[unlikely]] {
            FCommentStart = CurPosition();
        }
        Source.SkipRawChar();
        FInComment = true;
        FCommentLine = LineNumber;
        SkipCommentBody();
        FInComment = false;
        if (Spans) [[unlikely]] {
            Spans->push_back({ TMarkupKind::Comment, FCommentStart, CurPosition() + 1 });
        }
        ReadChar();
        if (CurChar != '<') {
            return;
        }
    }
}

// "<!--" opens a comment that ends at the first "-->"; the dashes after "<!"
// count, so "<!-->" and "<!--->" are whole. Other declarations ("<!DOCTYPE")
// end at their first ">".
void THtmlLexer::SkipCommentBody()
{
    for (int i = 0; i < 2; ++i) {
        ReadChar();
        if (CurChar != '-') {
            while (CurChar != '>') {
                ReadChar();
            }
            return;
        }
    }
    int dashes = 2;
    for (;;) {
        ReadChar();
        if (CurChar == '>' && dashes == 2) {
            return;
        }
        dashes = CurChar == '-' ? std::min(dashes + 1, 2) : 0;
    }
}

void THtmlLexer::NextToken()
{
    TokenText = {};
    TokenIds = 0;
    TokenLine = LineNumber;
    if (CurChar == EndChar) {
        CurSymbol = hsEof;
        return;
    }
    if (Spans) [[unlikely]] {
        NextTokenSpans();
        return;
    }
    if (CurChar == '<') {
        ReadTag<false>();
        return;
    }
    if (ReadEntity() || ReadTextRun()) {
        return;
    }
    ReadOtherChar();
}

// A tag's span comes first, so that the spans inside it come after it.
void THtmlLexer::NextTokenSpans()
{
    const std::size_t start = CurPosition();
    if (CurChar == '<') {
        const std::size_t index = Spans->size();
        Spans->push_back({ TMarkupKind::Tag, start, 0 });
        ReadTag<true>();
        (*Spans)[index].End = CurPosition();
        return;
    }
    if (ReadEntity()) {
        NoteSpan(FDecoded ? TMarkupKind::Reference : TMarkupKind::LiteralReference, start);
        return;
    }
    if (!ReadTextRun()) {
        ReadOtherChar();
    }
}

void THtmlLexer::ReadOtherChar()
{
    CurSymbol = hsOtherChar;
    FOwnText.assign(1, CurChar);
    TokenText = FOwnText;
    NextChar();
}

std::u16string_view THtmlLexer::TakeAhead(TCharClass charClass, std::size_t max)
{
    const char16_t* const start = Source.Ahead();
    const char16_t* const end
        = start + std::min(max, static_cast<std::size_t>(Source.BufferEnd() - start));
    const char16_t* p = start;
    while (p != end && HasClass(*p, charClass)) {
        ++p;
    }
    Source.SkipTo(p);
    return { start, static_cast<std::size_t>(p - start) };
}

std::u16string_view THtmlLexer::TakePlainText(std::size_t max)
{
    const char16_t* const start = Source.Ahead();
    const char16_t* const end
        = start + std::min(max, static_cast<std::size_t>(Source.BufferEnd() - start));
    const char16_t* p = start;
    while (p != end && *p >= ' ' && *p != '&' && *p != '<' && *p != NoTextChar) {
        ++p;
    }
    Source.SkipTo(p);
    return { start, static_cast<std::size_t>(p - start) };
}

TNameKey THtmlLexer::CollectName()
{
    TNameKey key = NoNameKey;
    std::size_t length = 0;
    while (IsLetterUp(CurCharUp)) {
        key = AddToNameKey(key, static_cast<uint8_t>(CurCharUp));
        // The letters after it in the buffer pass NextChar unchanged.
        const char16_t* const start = Source.Ahead();
        const char16_t* const end = Source.BufferEnd();
        const char16_t* p = start;
        while (p != end && IsLetter(*p)) {
            key = AddToNameKey(key, static_cast<uint8_t>(*p));
            ++p;
        }
        length += 1 + static_cast<std::size_t>(p - start);
        Source.SkipTo(p);
        NextChar();
    }
    return length <= MaxKeyLetters ? key : NoNameKey;
}

THtmlLexer::TTagStart THtmlLexer::ReadPlainTag(bool& endTag)
{
    const char16_t* p = Source.Ahead();
    const char16_t* const end = Source.BufferEnd();
    endTag = p != end && *p == '/';
    if (endTag) {
        ++p;
    }
    const char16_t* const name = p;
    TNameKey key = NoNameKey;
    while (p != end && IsLetter(*p)) {
        key = AddToNameKey(key, static_cast<uint8_t>(*p));
        ++p;
    }
    if (p == end) {
        return TTagStart::Unread;
    }
    const TTagEntry* entry
        = static_cast<std::size_t>(p - name) <= MaxKeyLetters ? FindTag(key) : nullptr;
    CurSymbol = entry == nullptr ? hsUnknownTag : endTag ? entry->End : entry->Start;
    HeadingLevel = 0;
    const bool heading = CurSymbol == hsHeading || CurSymbol == hsHeadingEnd;
    if (heading && *p >= '1' && *p <= '6') {
        HeadingLevel = *p - '0';
        ++p;
    }
    if (p == end || *p != '>') {
        // What follows the name goes as in any tag.
        Source.SkipTo(p);
        NextChar();
        if (HeadingLevel == 0) {
            SkipBlanks();
            if (heading && CurCharUp >= '1' && CurCharUp <= '6') {
                HeadingLevel = CurCharUp - '0';
                NextChar();
            }
        }
        return TTagStart::Named;
    }
    if (IsAttributeTag(CurSymbol)) {
        KeepAttributes(0);
    }
    Source.SkipTo(p + 1);
    if (IsRawTextSymbol(CurSymbol)) {
        ReadRawText();
    } else {
        NextChar();
    }
    return TTagStart::Whole;
}

template <bool WithSpans> void THtmlLexer::ReadTag()
{
    bool endTag = false;
    const TTagStart start = ReadPlainTag(endTag);
    if (start == TTagStart::Whole) {
        return;
    }
    if (start == TTagStart::Unread) {
        NextChar();
        endTag = false;
        if (CurCharUp == '/') {
            endTag = true;
            NextChar();
        }
        CurSymbol = hsUnknownTag;
        if (const TTagEntry* entry = FindTag(CollectName())) {
            CurSymbol = endTag ? entry->End : entry->Start;
        }
        SkipBlanks();
        HeadingLevel = 0;
        if ((CurSymbol == hsHeading || CurSymbol == hsHeadingEnd) && CurCharUp >= '1'
            && CurCharUp <= '6') {
            HeadingLevel = CurCharUp - '0';
            NextChar();
        }
    }
    // Other tags keep none of their attributes, but an ID names an anchor;
    // where none can stand, the attributes are passed like the rest of the tag.
    const bool keep = IsAttributeTag(CurSymbol);
    // The colouring reads them all: the tag ends where it would anyway.
    if (keep || WithSpans || (!endTag && MayHoldId())) {
        ReadAttributes<WithSpans>(keep, !endTag);
    }
    while (CurCharUp != '>' && CurCharUp != EndChar) {
        NextChar();
    }
    if (IsRawTextSymbol(CurSymbol)) {
        ReadRawText();
    } else {
        NextChar();
    }
}

template void THtmlLexer::ReadTag<false>();
template void THtmlLexer::ReadTag<true>();

template <bool WithSpans> void THtmlLexer::ReadAttributes(bool keep, bool startTag)
{
    THtmlSymbol which;
    int32_t value;
    if (!keep) {
        while (ReadAttribute<WithSpans>(which, value, FAttrText)) {
            if (which == hsId) [[unlikely]] {
                NoteId(FAttrText, startTag);
            }
        }
        return;
    }
    // The entries are refilled in place, so that a tag costs no allocation
    // once the list and its spares have grown to its attributes.
    int count = 0;
    for (;; ++count) {
        if (AttrList.Count() == count && !FSpareAttributes.empty()) {
            AttrList.Add(std::move(FSpareAttributes.back()));
            FSpareAttributes.pop_back();
        }
        TAttribute* const reused = AttrList[count];
        std::string& text = reused != nullptr ? reused->Name : FAttrText;
        if (!ReadAttribute<WithSpans>(which, value, text)) {
            break;
        }
        if (which == hsId) [[unlikely]] {
            NoteId(text, startTag);
        }
        if (reused != nullptr) {
            reused->Which = which;
            reused->Value = value;
        } else {
            AttrList.Add(std::make_unique<TAttribute>(which, value, text));
        }
    }
    KeepAttributes(count);
}

void THtmlLexer::KeepAttributes(int count)
{
    while (AttrList.Count() > count) {
        FSpareAttributes.push_back(AttrList.Extract(AttrList.Count() - 1));
    }
}

// False only when the rest of the tag, from CurChar to its ">" in the
// buffer, holds no "ID" that starts a name and no "<" that could open a
// comment: then reading its attributes would find no ID.
bool THtmlLexer::MayHoldId() const
{
    if (CurChar == '>') {
        return false;
    }
    const char16_t* const start = Source.Ahead();
    const char16_t* const end = Source.BufferEnd();
    const char16_t* const close = std::find(start, end, u'>');
    if (close == end || CurChar == '<' || std::find(start, close, u'<') != close) {
        return true;
    }
    // CurChar follows the tag name or blanks, so a name may start there.
    if ((CurChar | 32) == 'i' && start != close && (*start | 32) == 'd') {
        return true;
    }
    for (const char16_t* p = start; p + 1 < close; ++p) {
        if ((p[1] | 32) == 'd' && (p[0] | 32) == 'i' && !IsLetter(p == start ? CurChar : p[-1])) {
            return true;
        }
    }
    return false;
}

// The first ID of a start tag; NextToken clears TokenIds for the next tag.
void THtmlLexer::NoteId(const std::string& id, bool startTag)
{
    if (startTag && TokenIds == 0) {
        Ids.push_back(id);
        TokenIds = 1;
    }
}

bool THtmlLexer::ReadEntity()
{
    if (CurCharUp != '&') {
        return false;
    }
    CurSymbol = hsText;
    FDecoded = false;
    if (!ReadPlainReference()) {
        ReadReference();
    }
    TokenText = FOwnText;
    return true;
}

bool THtmlLexer::ReadPlainReference()
{
    const char16_t* const start = Source.Ahead();
    const char16_t* const end = Source.BufferEnd();
    const char16_t* p = start;
    if (p != end && *p == '#') {
        ++p;
        int base = 10;
        if (p != end && (*p | 32) == 'x') {
            base = 16;
            ++p;
        }
        const char16_t* const digits = p;
        uint32_t code = 0;
        for (int digit = 0; p != end && (digit = DigitValue(*p, base)) >= 0; ++p) {
            code = AddReferenceDigit(
                code, static_cast<uint32_t>(digit), static_cast<uint32_t>(base));
        }
        // No digits read as 0.
        if (p == end || *p != ';' || static_cast<std::size_t>(p - digits) >= MaxReferenceDigits) {
            return false;
        }
        FDecoded = true;
        FOwnText.clear();
        AppendUtf16(FOwnText, NumericReferenceCharacter(code));
    } else {
        // A letter, then letters and digits ("frac12").
        if (p == end || !IsLetter(*p)) {
            return false;
        }
        while (p != end && (IsLetter(*p) || IsDigit(*p))) {
            ++p;
        }
        const auto letters = static_cast<std::size_t>(p - start);
        if (p == end || *p != ';' || letters >= MaxReferenceNameLength) {
            return false;
        }
        // The name is letters and digits only, so one byte each.
        char name[MaxReferenceNameLength];
        for (std::size_t i = 0; i < letters; ++i) {
            name[i] = static_cast<char>(start[i]);
        }
        DecodeReferenceName(std::string_view(name, letters));
    }
    Source.SkipTo(p + 1);
    NextChar();
    return true;
}

void THtmlLexer::DecodeReferenceName(std::string_view written)
{
    // The Latin-1 names most pages use come from their own small table at
    // once; they mean the same in the whole list.
    if (const int latin1 = FindEntity(written); latin1 >= 0) {
        FDecoded = true;
        FOwnText.assign(1, static_cast<char16_t>(latin1));
    } else if (const TNamedReference* reference = FindNamedReference(written)) {
        FDecoded = true;
        FOwnText.clear();
        AppendUtf16(FOwnText, reference->First);
        if (reference->Second != 0) {
            AppendUtf16(FOwnText, reference->Second);
        }
    } else {
        FOwnText.assign(1, u'&');
        FOwnText.append(written.begin(), written.end());
        FOwnText += u';';
    }
}

void THtmlLexer::ReadReference()
{
    NextChar();
    FOwnText.assign(1, u'&');
    if (CurCharUp == '#') {
        NextChar();
        FOwnText += u'#';
        if (CurCharUp == 'X') {
            FOwnText += CurChar;
            NextChar();
            ReadNumericReference(16);
        } else {
            ReadNumericReference(10);
        }
        return;
    }
    // A letter, then letters and digits ("frac12").
    for (;;) {
        const std::size_t letters = FOwnText.size() - 1;
        const bool nameChar = IsLetterUp(CurCharUp) || (letters > 0 && IsDigit(CurCharUp));
        if (letters == MaxReferenceNameLength || (CurCharUp != ';' && !nameChar)) {
            return; // stays literal: "&" and the name
        }
        if (CurCharUp == ';') {
            NextChar();
            // The name is letters and digits only, so one byte each.
            char name[MaxReferenceNameLength];
            for (std::size_t i = 0; i < letters; ++i) {
                name[i] = static_cast<char>(FOwnText[i + 1]);
            }
            DecodeReferenceName(std::string_view(name, letters));
            return;
        }
        FOwnText += CurChar;
        NextChar();
    }
}

void THtmlLexer::ReadNumericReference(int base)
{
    const std::size_t prefix = FOwnText.size();
    uint32_t code = 0;
    for (;;) {
        const int digit = DigitValue(CurChar, base);
        if (FOwnText.size() - prefix == MaxReferenceDigits || (CurCharUp != ';' && digit < 0)) {
            return; // stays literal: "&#" and the digits
        }
        if (CurCharUp == ';') {
            // No digits read as 0.
            FDecoded = true;
            NextChar();
            FOwnText.clear();
            AppendUtf16(FOwnText, NumericReferenceCharacter(code));
            return;
        }
        FOwnText += CurChar;
        code = AddReferenceDigit(code, static_cast<uint32_t>(digit), static_cast<uint32_t>(base));
        NextChar();
    }
}

// Byte 255 of a Windows-1252 page stood for a picture and is no text; in a
// page of any other encoding U+00FF is the letter it is.
bool THtmlLexer::IsRunChar(char16_t c) const
{
    return IsTextChar(c) || (c == 0xFF && Source.Encoding() != TEncoding::Windows1252);
}

bool THtmlLexer::RunEndsAt(const char16_t* start, const char16_t* stop) const
{
    // NextChar reads the stop and may look at the character after it.
    if (Source.BufferEnd() - stop < 2) {
        return false;
    }
    const char16_t c = *stop;
    if (c == '<') {
        // A comment is passed over, and the run may go on after it.
        return stop[1] != '!' && stop[1] != 0;
    }
    if (static_cast<std::size_t>(stop - start) < MaxTextRun) {
        // Line ends and tabs become run characters.
        return !IsRunChar(c) && c != LF && c != Tab;
    }
    // A full run takes the second half of a pair, and the blanks after a
    // blank collapse into it.
    const bool blankLike = c == ' ' || c == CR || c == LF || c == Tab;
    return !IsHighSurrogate(stop[-1]) && !(stop[-1] == ' ' && blankLike);
}

bool THtmlLexer::ReadTextRun()
{
    if (!IsRunChar(CurChar)) {
        return false;
    }
    CurSymbol = hsText;
    char16_t* const run = FRunChars;
    std::size_t length = 0;
    // CurChar stands just before the read position when it was read as it is;
    // a line end never does, it becomes a blank.
    const char16_t* const next = Source.Ahead();
    if (CurChar != CR && next != Source.BufferStart() && next[-1] == CurChar) {
        const char16_t* const start = next - 1;
        const char16_t* const end
            = start + std::min(MaxTextRun, static_cast<std::size_t>(Source.BufferEnd() - start));
        const char16_t* const stop = ScanPlainText<false>(next, end, nullptr, CurChar == ' ');
        if (RunEndsAt(start, stop)) {
            Source.SkipTo(stop);
            NextChar();
            TokenText = { start, static_cast<std::size_t>(stop - start) };
            return true;
        }
        // The run goes on past what the buffer holds as it stands.
        length = static_cast<std::size_t>(stop - start);
        std::copy(start, stop, run);
        Source.SkipTo(stop);
        const bool blankTaken = stop[-1] == ' ';
        NextChar();
        if (blankTaken) {
            SkipBlanks();
        }
    }
    while (length < MaxTextRun && IsRunChar(CurChar)) {
        const bool blank = CurChar == ' ' || CurChar == CR;
        run[length++] = blank ? u' ' : CurChar;
        // What NextChar would give unchanged is copied from the buffer at once.
        const char16_t* const start = Source.Ahead();
        const char16_t* const end = start
            + std::min(MaxTextRun - length, static_cast<std::size_t>(Source.BufferEnd() - start));
        const char16_t* const stop = ScanPlainText<true>(start, end, run + length, blank);
        const auto taken = static_cast<std::size_t>(stop - start);
        length += taken;
        Source.SkipTo(stop);
        // Asked before NextChar, which may refill the buffer.
        const bool blankTaken = taken != 0 ? stop[-1] == ' ' : blank;
        NextChar();
        if (blankTaken) {
            SkipBlanks(); // more blanks collapse into the one taken
        }
    }
    if (length == MaxTextRun && IsHighSurrogate(run[length - 1]) && IsLowSurrogate(CurChar)) {
        run[length++] = CurChar;
        NextChar();
    }
    TokenText = { run, length };
    return true;
}
