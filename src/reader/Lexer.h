#pragma once

#include "markup/Attributes.h"
#include "markup/HtmlSymbol.h"
#include "reader/CharClass.h"
#include "reader/CharSource.h"
#include "reader/MarkupSpans.h"
#include "reader/Symbols.h"
#include "surface/BoundedString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The scanner of one page, in the UTF-16 characters its source decodes: tags
// with their attributes, text runs, character references, stray characters and
// the end, with one character of lookahead.
// Comments are skipped: "<!--" up to the first "-->", any other "<!" up to the
// next ">". CR LF, LF CR, CR and LF are folded into one CR, tabs become
// blanks. A SCRIPT or STYLE element, up to its end tag, is one token.
//
// A reading goes:
//     lexer.Source.OpenFile(name);      // or Source.OpenMemory(data, length)
//     lexer.Reset();
//     lexer.NextChar();                 // CurChar holds the first character
//     lexer.NextToken();                // then after every consumed token
// and ends at the first hsEof; every later NextToken gives hsEof again.
// EParseError ("Open Comment at End of HTML File") and EInOutError end it
// early. Between tokens the caller may look at CurChar, call SkipBlanks, or
// read characters one by one with NextChar (preformatted text).
class THtmlLexer {
public:
    static constexpr char16_t EndChar = TCharSource::EndChar;
    static constexpr std::size_t MaxTokenText = 150;
    static constexpr std::size_t MaxTextRun = 100;
    static constexpr std::size_t MaxNumberText = 15;
    static constexpr std::size_t MaxAttrValue = MaxShortString;

    THtmlLexer();

    // Forgets the previous reading: no attributes, line 1. The source is opened separately, before.
    void Reset();

    // The next character of the source; 26 at and after the end.
    char16_t ReadRawChar() { return Source.ReadRawChar(); }
    // The next character into CurChar and CurCharUp, with line ends folded and
    // tabs turned into blanks; EParseError at the end inside a comment.
    void ReadChar();
    // Advances to the next character, skipping comments.
    void NextChar();
    // Advances while CurChar is a blank or a line end.
    void SkipBlanks();
    // The characters after CurChar, at most max, up to the first control
    // character, "&", "<" or U+FFFF, read at once as NextChar would give
    // them; a view of the buffer, which holds until the next read.
    std::u16string_view TakePlainText(std::size_t max);

    // Reads the next token into CurSymbol and TokenText (and HeadingLevel and
    // AttrList for tags); CurChar is then the first character after it.
    void NextToken();

    // The token readers behind NextToken; each starts at CurChar.
    // With spans, for the colouring; without, as the viewer reads.
    template <bool WithSpans> void ReadTag();
    bool ReadEntity();
    bool ReadTextRun();

    // One attribute of a tag: its symbol and either a number or a string.
    // False when no attribute name starts here, which ends the tag's list.
    template <bool WithSpans>
    bool ReadAttribute(THtmlSymbol& which, int32_t& value, std::string& name);
    // All attributes of a tag; into AttrList when keep, else dropped. The
    // first ID of a start tag goes to Ids.
    template <bool WithSpans> void ReadAttributes(bool keep, bool startTag);
    bool ReadAttrName(TNameKey& key);
    bool ReadQuotedValue(std::u16string& text);
    // A quoted value that the buffer holds whole, with no character that
    // NextChar would change, straight into text as UTF-8; false, with nothing
    // read, for any other value.
    bool ReadPlainQuotedValue(std::string& text);
    // The same for a bare value from CurChar on.
    bool ReadPlainBareValue(std::string& text);
    // The characters from start to end after text, as UTF-8.
    static void AppendValue(std::string& text, const char16_t* start, const char16_t* end);
    bool ReadNumberValue(int32_t& value);
    void ReadBareValue(std::u16string& text);

    TCharSource Source;

    char16_t CurChar = 0;
    char16_t CurCharUp = 0;
    THtmlSymbol CurSymbol = hsEof;
    // At most MaxTokenText characters: a view of the source's buffer where the
    // token stands there as it is, else of the lexer's own copy. It holds
    // until the next read (NextToken, NextChar, SkipBlanks).
    std::u16string_view TokenText;
    int HeadingLevel = 0; // 1 to 6 after an H tag with a level, else 0
    // The attributes of the last tag in AttributeTags, in the order written;
    // refilled by the next such tag, so hold none of them past it.
    TAttributeList AttrList;
    // The ID of every start tag read since the reader last emptied the list,
    // as written, in reading order: IDs name anchors on any tag.
    std::vector<std::string> Ids;
    // 1 when the current token is a tag that added its ID to Ids, else 0.
    std::size_t TokenIds = 0;

    // When set, with a source opened on text, every token adds the spans of
    // its markup here as it is read: the editor's colouring is this reading.
    TMarkupSpans* Spans = nullptr;
    // With Spans set: where CurChar stands in the text.
    std::size_t CurPosition() const;

    // The source line of CurChar, from 1; a folded line end already counts to
    // the line after it. TokenLine is the line on which the current token began.
    int64_t LineNumber = 1;
    int64_t TokenLine = 1;

private:
    char16_t FoldControl(char16_t c);
    // FoldControl noting where the character stands.
    char16_t FoldControlSpans(char16_t c);
    // How much of a tag ReadPlainTag read.
    enum class TTagStart { Unread, Named, Whole };
    // The name of a tag, read straight from the buffer: a tag of a name alone
    // ("<B>", "</H2>") whole, else up to what follows its name (and a
    // heading's level); nothing where the buffer cuts the name.
    TTagStart ReadPlainTag(bool& endTag);
    // NextToken noting the token's spans.
    void NextTokenSpans();
    // A character that begins no token of its own.
    void ReadOtherChar();
    // The character may stand in a text run.
    bool IsRunChar(char16_t c) const;
    // A text run read from the buffer as it stands, from start to stop, ends
    // there, and reading on to the next token stays in the buffer.
    bool RunEndsAt(const char16_t* start, const char16_t* stop) const;
    void SkipComments();
    void NoteId(const std::string& id, bool startTag);
    bool MayHoldId() const;
    // AttrList keeps its first count entries; the others become spares.
    void KeepAttributes(int count);
    // From just after "<!" to the ">" that ends the comment.
    void SkipCommentBody();
    // The content of a SCRIPT or STYLE element, from just after its start tag,
    // with its end tag.
    void ReadRawText();
    // The letters from CurChar on, all read, as the key of their name.
    TNameKey CollectName();
    // The buffered bytes after CurChar of the class, at most max: NextChar
    // would give them one by one without change.
    std::u16string_view TakeAhead(TCharClass charClass, std::size_t max);
    // From CurChar "&" on: the reference into FOwnText, decoded or as written.
    void ReadReference();
    // The same for a reference that the buffer holds up to its ";"; false,
    // with nothing read, for any other.
    bool ReadPlainReference();
    // A name read between "&" and ";": its characters, or the name as written.
    void DecodeReferenceName(std::string_view written);
    // The reference after "&#" or "&#x", digits of the base from CurChar on.
    void ReadNumericReference(int base);

    // A span that ends where CurChar stands.
    void NoteSpan(TMarkupKind kind, std::size_t start);
    // Where the last control character read stands, and the read position
    // after it: a folded line end is two characters, the end of the text none.
    std::size_t FControlStart = 0;
    const char16_t* FControlEnd = nullptr;
    // The last reference read was decoded.
    bool FDecoded = false;
    // The text of tokens that the buffer does not hold as they stand: text
    // runs that fold or collapse characters, references, raw text.
    char16_t FRunChars[MaxTextRun + 1] = {};
    std::u16string FOwnText;
    std::size_t FCommentStart = 0;

    bool FInComment = false;
    // Where the comment being skipped began, for the error when it stays open.
    int64_t FCommentLine = 0;
    // An attribute value as read, before it becomes UTF-8.
    std::u16string FAttrValue;
    std::string FAttrText;
    // Entries the last tags no longer needed, to be refilled by the next.
    std::vector<std::unique_ptr<TAttribute>> FSpareAttributes;
};

inline void THtmlLexer::ReadChar()
{
    char16_t c = Source.ReadRawChar();
    if (c <= EndChar) [[unlikely]] {
        c = FoldControl(c);
    }
    CurChar = c;
    CurCharUp = UpperCase(c);
}

inline void THtmlLexer::NextChar()
{
    ReadChar();
    // Most "<" open a tag: only "<!" and "<" NUL need the comment skipper.
    if (CurChar == '<') [[unlikely]] {
        const char16_t next = Source.PeekRawChar();
        if (next == '!' || next == 0) {
            SkipComments();
        }
    }
}

inline void THtmlLexer::SkipBlanks()
{
    // Tabs are blanks by now.
    while (CurChar == ' ' || CurChar == 13) {
        NextChar();
    }
}
