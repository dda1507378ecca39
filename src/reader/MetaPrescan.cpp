/*
 * Searches the raw bytes of a page for the first META that names an encoding or a refresh address,
 * without the lexer. TPrescanner walks the bytes once, skipping comments and other tags, and hands
 * each complete META's attributes to a function that either gives a value, which ends the search,
 * or lets it go on. CharsetOfMeta and RefreshOfMeta are these functions, and the two entry points
 * at the end differ only in which one they pass. If the bytes end inside a tag, the search ends
 * without a value.
 */
#include "reader/MetaPrescan.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr bool IsBlank(char c)
{
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

constexpr char LowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool IsAsciiLetter(char c)
{
    return LowerCase(c) >= 'a' && LowerCase(c) <= 'z';
}

// Whether text holds word (lower case) at pos, in any case.
bool HasWordAt(std::string_view text, std::size_t pos, std::string_view word)
{
    // Written as a difference, so pos must not exceed text.size(), or the unsigned result wraps
    // and the loop reads past the end.
    if (text.size() - pos < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (LowerCase(text[pos + i]) != word[i]) {
            return false;
        }
    }
    return true;
}

std::optional<TEncoding> MetaLabel(std::string_view label)
{
    // The one label a META may use for an encoding we do not read otherwise.
    std::string trimmed;
    for (const char c : label) {
        if (!IsBlank(c)) {
            trimmed += LowerCase(c);
        }
    }
    if (trimmed == "x-user-defined") {
        return TEncoding::Windows1252;
    }
    // The label is passed on as written, with its blanks and case.
    return EncodingForLabel(label);
}

// The encoding after "charset" and "=" in a CONTENT value: quoted, or up to
// a blank or ";".
std::optional<TEncoding> CharsetFromContent(std::string_view content)
{
    std::size_t pos = 0;
    // A "charset" without "=" behind it is skipped and the search goes on from there. In
    // "text/html; charset=utf-8" the word is found at 11, pos goes to 18, the "=", and the label
    // is taken from 19 to 24.
    for (;;) {
        std::size_t found = std::string_view::npos;
        for (std::size_t i = pos; i < content.size(); ++i) {
            if (HasWordAt(content, i, "charset")) {
                found = i;
                break;
            }
        }
        if (found == std::string_view::npos) {
            return std::nullopt;
        }
        pos = found + 7;
        while (pos < content.size() && IsBlank(content[pos])) {
            ++pos;
        }
        if (pos < content.size() && content[pos] == '=') {
            break;
        }
    }
    ++pos;
    while (pos < content.size() && IsBlank(content[pos])) {
        ++pos;
    }
    if (pos == content.size()) {
        return std::nullopt;
    }
    const char quote = content[pos];
    if (quote == '"' || quote == '\'') {
        const std::size_t close = content.find(quote, pos + 1);
        // An opening quote without its partner gives no encoding, rather than a label that runs to
        // the end.
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        return MetaLabel(content.substr(pos + 1, close - pos - 1));
    }
    std::size_t end = pos;
    while (end < content.size() && !IsBlank(content[end]) && content[end] != ';') {
        ++end;
    }
    return MetaLabel(content.substr(pos, end - pos));
}

struct TPrescanAttribute {
    std::string Name; // in lower case
    std::string Value; // as written
};

// Unlike HasWordAt, which accepts a word that is followed by more, this wants the whole text to be
// the word.
bool IsWord(std::string_view text, std::string_view word)
{
    return text.size() == word.size() && HasWordAt(text, 0, word);
}

// A cursor over bytes it does not own, which must outlive it. FPos only moves forward, so one
// object serves for one Run.
class TPrescanner {
public:
    explicit TPrescanner(std::string_view bytes)
        : FBytes(bytes)
    {
    }

    // The first META for which fromMeta, given its attributes (the first of
    // each name) and the line it starts on, gives a value.
    template <typename T, typename F> std::optional<T> Run(F fromMeta);

private:
    // Not a test for equality: Run's closing step can take FPos one past the size.
    bool AtEnd() const { return FPos >= FBytes.size(); }
    char Byte() const { return FBytes[FPos]; }
    bool ByteIs(std::size_t pos, char c) const { return pos < FBytes.size() && FBytes[pos] == c; }
    // Moves to the first occurrence of what at or after from, past it when
    // past is set; false (at the end) when there is none.
    bool MoveTo(std::size_t from, std::string_view what, bool past);

    // The next attribute of a tag, or nothing at its ">" or at the end of the
    // bytes, which sets FCut.
    std::optional<TPrescanAttribute> Attribute();
    std::optional<std::vector<TPrescanAttribute>> Meta();

    std::string_view FBytes;
    std::size_t FPos = 0;
    // Set when the bytes end inside a tag. An empty answer from Attribute alone does not tell this
    // from the tag's ">".
    bool FCut = false;
};

bool TPrescanner::MoveTo(std::size_t from, std::string_view what, bool past)
{
    const std::size_t found = FBytes.find(what, from);
    if (found == std::string_view::npos) {
        FPos = FBytes.size();
        return false;
    }
    FPos = past ? found + what.size() : found;
    return true;
}

template <typename T, typename F> std::optional<T> TPrescanner::Run(F fromMeta)
{
    while (!AtEnd()) {
        if (FBytes.substr(FPos, 4) == "<!--") {
            // "<!-->" ends the comment it opens.
            MoveTo(FPos + 2, "-->", true);
            // MoveTo has already gone past the comment; the step at the loop's end would lose a
            // byte. A comment that never closes leaves FPos at the end.
            continue;
        }
        // The byte after the name must be there and end it, so "<metadata" is skipped as any other
        // tag. A bare "<meta>" is too, as it has no attributes to offer.
        if (HasWordAt(FBytes, FPos, "<meta") && FPos + 5 < FBytes.size()
            && (IsBlank(FBytes[FPos + 5]) || FBytes[FPos + 5] == '/')) {
            const std::size_t start = FPos;
            FPos += 5;
            if (const auto attributes = Meta()) {
                // The newlines are counted from the top for each complete META, up to its "<", so
                // the first line is 1.
                const auto line = 1 + std::count(FBytes.begin(), FBytes.begin() + start, '\n');
                if (std::optional<T> value = fromMeta(*attributes, line)) {
                    return value;
                }
            }
        } else if (Byte() == '<'
            && ((FPos + 1 < FBytes.size() && IsAsciiLetter(FBytes[FPos + 1]))
                || (ByteIs(FPos + 1, '/') && FPos + 2 < FBytes.size()
                    && IsAsciiLetter(FBytes[FPos + 2])))) {
            while (!AtEnd() && !IsBlank(Byte()) && Byte() != '>') {
                ++FPos;
            }
            // The attributes are read only to find the tag's real end: a ">" or a "<meta" inside a
            // quoted value, as in <a title="<meta charset=utf-8>">, must not count.
            while (Attribute()) { }
        } else if (Byte() == '<'
            && (ByteIs(FPos + 1, '!') || ByteIs(FPos + 1, '/') || ByteIs(FPos + 1, '?'))) {
            // No quotes are heeded here; the first ">" ends it. FPos stays on the ">" for the step
            // below to pass, as it does after a tag.
            MoveTo(FPos + 1, ">", false);
        }
        if (FCut) {
            return std::nullopt;
        }
        ++FPos;
    }
    return std::nullopt;
}

std::optional<TPrescanAttribute> TPrescanner::Attribute()
{
    while (!AtEnd() && (IsBlank(Byte()) || Byte() == '/')) {
        ++FPos;
    }
    if (AtEnd() || Byte() == '>') {
        // FPos stays on the ">", so a further call would find the same end again.
        FCut = AtEnd();
        return std::nullopt;
    }
    TPrescanAttribute attribute;
    // The name runs to "=" (not its first byte), a blank, "/" or ">".
    for (;;) {
        if (AtEnd()) {
            FCut = true;
            return std::nullopt;
        }
        const char c = Byte();
        // A leading "=" belongs to the name: "=a=b" gives the name "=a" and the value "b".
        if (c == '=' && !attribute.Name.empty()) {
            break;
        }
        if (IsBlank(c)) {
            while (!AtEnd() && IsBlank(Byte())) {
                ++FPos;
            }
            if (AtEnd()) {
                FCut = true;
                return std::nullopt;
            }
            if (Byte() != '=') {
                // A name without a value; FPos already stands on what follows the blanks, where
                // the next call begins.
                return attribute;
            }
            break;
        }
        if (c == '/' || c == '>') {
            return attribute;
        }
        attribute.Name += LowerCase(c);
        ++FPos;
    }
    ++FPos; // the "="
    while (!AtEnd() && IsBlank(Byte())) {
        ++FPos;
    }
    if (AtEnd()) {
        FCut = true;
        return std::nullopt;
    }
    const char quote = Byte();
    if (quote == '"' || quote == '\'') {
        ++FPos;
        while (!AtEnd() && Byte() != quote) {
            attribute.Value += Byte();
            ++FPos;
        }
        // An attribute cut by the end of the bytes is dropped, since its value may be incomplete.
        if (AtEnd()) {
            FCut = true;
            return std::nullopt;
        }
        ++FPos;
        return attribute;
    }
    // A "/" does not end an unquoted value, so content=a/b is kept whole. With ">" straight after
    // the "=", the value is empty.
    while (!AtEnd() && !IsBlank(Byte()) && Byte() != '>') {
        attribute.Value += Byte();
        ++FPos;
    }
    if (AtEnd()) {
        FCut = true;
        return std::nullopt;
    }
    return attribute;
}

// Expects FPos just behind "<meta" and leaves it on the closing ">". Of attributes with the same
// name the first one counts, and a cut tag yields nothing, even if some attributes were read.
std::optional<std::vector<TPrescanAttribute>> TPrescanner::Meta()
{
    std::vector<TPrescanAttribute> attributes;
    while (std::optional<TPrescanAttribute> attribute = Attribute()) {
        if (std::none_of(attributes.begin(), attributes.end(),
                [&](const TPrescanAttribute& seen) { return seen.Name == attribute->Name; })) {
            attributes.push_back(std::move(*attribute));
        }
    }
    if (FCut) {
        return std::nullopt;
    }
    return attributes;
}

// CHARSET wins over CONTENT in either order: it overwrites what a CONTENT gave, and once
// needPragma is set a later CONTENT is ignored. This holds even if its label names no encoding,
// and then the META gives none.
std::optional<TEncoding> CharsetOfMeta(const std::vector<TPrescanAttribute>& attributes)
{
    bool gotPragma = false;
    // Set with the charset: a CHARSET attribute needs no HTTP-EQUIV, a CONTENT does.
    std::optional<bool> needPragma;
    std::optional<TEncoding> charset;
    for (const TPrescanAttribute& attribute : attributes) {
        if (attribute.Name == "http-equiv") {
            gotPragma = gotPragma || IsWord(attribute.Value, "content-type");
        } else if (attribute.Name == "content" && !needPragma) {
            if (const std::optional<TEncoding> encoding = CharsetFromContent(attribute.Value)) {
                charset = encoding;
                needPragma = true;
            }
        } else if (attribute.Name == "charset") {
            charset = MetaLabel(attribute.Value);
            needPragma = false;
        }
    }
    // HTTP-EQUIV is judged only after the loop, as it may stand behind the CONTENT that needs it.
    if (!needPragma || (*needPragma && !gotPragma) || !charset) {
        return std::nullopt;
    }
    // The tag was found by matching single ASCII bytes, so the page cannot really be in UTF-16.
    if (*charset == TEncoding::Utf16LE || *charset == TEncoding::Utf16BE) {
        return TEncoding::Utf8;
    }
    return charset;
}

// The address in a refresh's CONTENT: after the delay, a ";" or ",", and
// "URL=", quoted or to the end less trailing blanks. None when the page
// refreshes itself.
std::optional<std::string> RefreshUrl(std::string_view content)
{
    std::size_t pos = 0;
    const auto skipBlanks = [&] {
        while (pos < content.size() && IsBlank(content[pos])) {
            ++pos;
        }
    };
    skipBlanks();
    while (pos < content.size()
        && ((content[pos] >= '0' && content[pos] <= '9') || content[pos] == '.')) {
        ++pos;
    }
    skipBlanks();
    // The separator is optional: "5 next.htm" gives "next.htm" too.
    if (pos < content.size() && (content[pos] == ';' || content[pos] == ',')) {
        ++pos;
    }
    skipBlanks();
    if (HasWordAt(content, pos, "url")) {
        std::size_t after = pos + 3;
        while (after < content.size() && IsBlank(content[after])) {
            ++after;
        }
        // Without the "=" pos stays before the word, which is then part of the address:
        // "0;urls.htm" gives "urls.htm".
        if (after < content.size() && content[after] == '=') {
            pos = after + 1;
            skipBlanks();
        }
    }
    std::string_view url = content.substr(pos);
    // For "5; url='next.htm'" the quoted rest begins at 7 and its closing quote is at 9 within it,
    // so 8 characters are taken. An unclosed quote takes everything to the end.
    if (!url.empty() && (url.front() == '"' || url.front() == '\'')) {
        const std::size_t close = url.find(url.front(), 1);
        url = url.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    }
    while (!url.empty() && IsBlank(url.back())) {
        url.remove_suffix(1);
    }
    if (url.empty()) {
        return std::nullopt;
    }
    return std::string(url);
}

std::optional<TMetaRefresh> RefreshOfMeta(
    const std::vector<TPrescanAttribute>& attributes, int64_t line)
{
    // Exact comparison is enough, as Attribute stores names in lower case. The pointer leads into
    // attributes and is null if the name is missing.
    const auto value = [&](std::string_view name) -> const std::string* {
        const auto found = std::find_if(attributes.begin(), attributes.end(),
            [&](const TPrescanAttribute& attribute) { return attribute.Name == name; });
        return found == attributes.end() ? nullptr : &found->Value;
    };
    const std::string* pragma = value("http-equiv");
    const std::string* content = value("content");
    if (!pragma || !content || !IsWord(*pragma, "refresh")) {
        return std::nullopt;
    }
    // A refresh without an address gives no value, so Run goes on to later METAs.
    if (std::optional<std::string> url = RefreshUrl(*content)) {
        return TMetaRefresh { std::move(*url), line };
    }
    return std::nullopt;
}

} // namespace

// The scanner lives only for this call, and the result keeps no view of bytes. The line is of no
// use here and is ignored.
std::optional<TEncoding> PrescanMetaCharset(std::string_view bytes)
{
    return TPrescanner(bytes).Run<TEncoding>([](const std::vector<TPrescanAttribute>& attributes,
                                                 int64_t) { return CharsetOfMeta(attributes); });
}

std::optional<TMetaRefresh> PrescanMetaRefresh(std::string_view bytes)
{
    return TPrescanner(bytes).Run<TMetaRefresh>(&RefreshOfMeta);
}
