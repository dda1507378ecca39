/*
 * Scans an SVG document once from front to back, copying it piece by piece into a cleaned text
 * while it notes the size given on the root element. Links that lead outside are emptied and
 * processing instructions dropped on the way; a second pass over the copied text then replaces
 * outside url(...) references and imports. The scan also checks the form of the markup, and
 * anything it cannot follow, such as an unclosed tag or an unquoted attribute, refuses the whole
 * document.
 */
#include "images/SvgText.h"

#include "surface/AsciiCase.h"

#include <charconv>
#include <cmath>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameEnd(char c)
{
    return IsSpace(c) || c == '=' || c == '>' || c == '/';
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

// The leading number of s, which moves past it.
std::optional<double> TakeNumber(std::string_view& s)
{
    double value = 0;
    // Reads "12.5px" as 12.5 and leaves "px"; on failure s stays as it was. from_chars skips no
    // leading space, so callers do that, and it accepts "inf" and "nan", hence the isfinite test.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    return value;
}

// Width and height of a viewBox "min-x min-y width height", spaces or commas
// between them.
void ReadViewBox(std::string_view value, TSvgText& svg)
{
    double numbers[4] = {};
    for (double& number : numbers) {
        while (!value.empty() && (IsSpace(value.front()) || value.front() == ',')) {
            value.remove_prefix(1);
        }
        const std::optional<double> n = TakeNumber(value);
        if (!n) {
            return;
        }
        number = *n;
    }
    // Set together or not at all: "0 0 100 50" gives 100 and 50, while a zero or negative side
    // leaves both empty. SvgPictureSize divides by these values and relies on that.
    if (numbers[2] > 0 && numbers[3] > 0) {
        svg.ViewBoxWidth = numbers[2];
        svg.ViewBoxHeight = numbers[3];
    }
}

// A link that stays inside the document: a fragment.
bool InsideLink(std::string_view value)
{
    return StartsWith(Trimmed(value), "#");
}

bool IsLinkAttribute(std::string_view name)
{
    // The length test asks for a prefix before the colon, so "xlink:href" matches whatever the
    // prefix is, but a bare ":href" does not.
    return name == "href" || (name.size() > 5 && name.substr(name.size() - 5) == ":href");
}

bool IsSvgName(std::string_view name)
{
    return name == "svg" || (name.size() > 4 && name.substr(name.size() - 4) == ":svg");
}

bool IsPictureName(std::string_view name)
{
    return name == "image" || (name.size() > 6 && name.substr(name.size() - 6) == ":image");
}

// The text at `at` is `lower` in any letter case.
bool AtNoCase(const std::string& text, std::size_t at, std::string_view lower)
{
    // `at` must not be past the end of text, or the unsigned subtraction would wrap.
    return text.size() - at >= lower.size()
        && AsciiLowerCase(std::string_view(text).substr(at, lower.size())) == lower;
}

// Empties url(...) that do not name a fragment, and style sheet imports,
// wherever they stand.
std::string WithoutOutsideUrls(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // Everything before `copied` is already in out or was replaced; the rest is appended in one
    // stretch when the next replacement comes, or at the end.
    std::size_t copied = 0;
    for (std::size_t at = text.find_first_of("uU@"); at != std::string::npos;
         at = text.find_first_of("uU@", at + 1)) {
        // This match lies inside a url(...) that has just been replaced.
        if (at < copied) {
            continue;
        }
        if (AtNoCase(text, at, "@import")) {
            // The unknown rule name takes the import's place and the scan goes on behind it, so
            // "@import url(a.css)" becomes "@ignored url(#)".
            out.append(text, copied, at - copied).append("@ignored");
            copied = at + 7;
            continue;
        }
        if (!AtNoCase(text, at, "url(")) {
            continue;
        }
        std::size_t inner = at + 4;
        while (inner < text.size()
            && (IsSpace(text[inner]) || text[inner] == '"' || text[inner] == '\'')) {
            ++inner;
        }
        // A fragment stays as written: it remains in the stretch still to be copied.
        if (inner < text.size() && text[inner] == '#') {
            continue;
        }
        // "fill:url(a.png) red" becomes "fill:url(#) red". Without a closing bracket, the rest of
        // the text is dropped.
        const std::size_t close = text.find(')', inner);
        out.append(text, copied, at - copied).append("url(#)");
        copied = close == std::string::npos ? text.size() : close + 1;
    }
    out.append(text, copied);
    return out;
}

// FAt is the one cursor: text before it has been copied to FSvg.Safe or left out on purpose. Copy
// moves it while keeping the text, and setting it directly skips text. Scan moves the result out,
// so a scanner serves for one scan.
class TSvgScanner {
public:
    explicit TSvgScanner(std::string_view text)
        : FText(text)
    {
    }

    std::optional<TSvgText> Scan()
    {
        // Entities could expand to text that this scan does not see, so a document that declares
        // one is refused before any copying.
        if (FText.size() > MaxSvgBytes || FText.find("<!ENTITY") != std::string_view::npos) {
            return std::nullopt;
        }
        while (FAt < FText.size()) {
            const std::size_t open = FText.find('<', FAt);
            if (open == std::string_view::npos) {
                Copy(FText.size());
                break;
            }
            Copy(open);
            if (!Markup()) {
                return std::nullopt;
            }
        }
        // Needs a root element and as many end tags as elements opened.
        if (!FRootSeen || FDepth != 0) {
            return std::nullopt;
        }
        // Done on the whole copy, so that attribute values, style elements and CDATA sections are
        // all covered by one pass.
        FSvg.Safe = WithoutOutsideUrls(FSvg.Safe);
        return std::move(FSvg);
    }

private:
    void Copy(std::size_t end)
    {
        FSvg.Safe.append(FText.substr(FAt, end - FAt));
        FAt = end;
    }

    // Moves past the text up to and with `end`; false when it is missing.
    bool SkipPast(std::string_view end, bool keep)
    {
        const std::size_t found = FText.find(end, FAt);
        if (found == std::string_view::npos) {
            return false;
        }
        if (keep) {
            Copy(found + end.size());
        } else {
            FAt = found + end.size();
        }
        return true;
    }

    // One piece of markup at FAt, which holds "<".
    bool Markup()
    {
        // The order of the tests matters: comments and CDATA sections also start with "<!" and
        // would otherwise be taken for a declaration. Both are passed over whole, so a "<" inside
        // them opens nothing.
        const std::string_view rest = FText.substr(FAt);
        if (StartsWith(rest, "<!--")) {
            return SkipPast("-->", true);
        }
        if (StartsWith(rest, "<![CDATA[")) {
            return SkipPast("]]>", true);
        }
        if (StartsWith(rest, "<?")) {
            // Only the XML declaration is kept: a style sheet instruction
            // would name a file.
            const bool declaration
                = rest.size() > 5 && StartsWith(rest, "<?xml") && IsSpace(rest[5]);
            return SkipPast("?>", declaration);
        }
        if (StartsWith(rest, "<!")) {
            return Declaration();
        }
        if (StartsWith(rest, "</")) {
            // An end tag with no open element refuses the document at once, rather than letting a
            // later start tag balance it.
            if (--FDepth < 0) {
                return false;
            }
            return SkipPast(">", true);
        }
        return Element();
    }

    // <!DOCTYPE ...> without an internal subset.
    bool Declaration()
    {
        // The quote that is open, or 0. Inside quotes, ">" and "[" are plain text; outside them,
        // "[" starts an internal subset and refuses the document.
        char quote = 0;
        for (std::size_t i = FAt + 2; i < FText.size(); ++i) {
            const char c = FText[i];
            if (quote) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                return false;
            } else if (c == '>') {
                Copy(i + 1);
                return true;
            }
        }
        return false;
    }

    // Copies a start tag with its attributes. Each turn of the loop either ends the tag, moves FAt
    // past one attribute or fails, so it cannot stall.
    bool Element()
    {
        std::size_t i = FAt + 1;
        const std::size_t nameStart = i;
        while (i < FText.size() && !IsNameEnd(FText[i])) {
            ++i;
        }
        const std::string_view name = FText.substr(nameStart, i - nameStart);
        if (name.empty()) {
            return false;
        }
        // Taken before FRootSeen is set, so only the first element is root; it must be an svg
        // element, and its attributes alone give the size.
        const bool root = !FRootSeen;
        if (root && !IsSvgName(name)) {
            return false;
        }
        FRootSeen = true;
        Copy(i);
        while (true) {
            while (FAt < FText.size() && IsSpace(FText[FAt])) {
                Copy(FAt + 1);
            }
            if (FAt >= FText.size()) {
                return false;
            }
            if (FText[FAt] == '>') {
                Copy(FAt + 1);
                // Only a tag left open adds to the depth; "/>" returns without a change, as no end
                // tag will follow.
                return ++FDepth <= MaxSvgDepth;
            }
            if (FText.compare(FAt, 2, "/>") == 0) {
                Copy(FAt + 2);
                return true;
            }
            if (!Attribute(root, IsPictureName(name))) {
                return false;
            }
        }
    }

    // name="value" or name='value' at FAt.
    // A picture's link names a file even when it looks like a place inside
    // the document, so it is always emptied.
    bool Attribute(bool root, bool picture)
    {
        std::size_t i = FAt;
        while (i < FText.size() && !IsNameEnd(FText[i])) {
            ++i;
        }
        const std::string_view name = FText.substr(FAt, i - FAt);
        while (i < FText.size() && IsSpace(FText[i])) {
            ++i;
        }
        // XML attributes need a value in quotes; a bare name or an unquoted value refuses the
        // document.
        if (name.empty() || i >= FText.size() || FText[i] != '=') {
            return false;
        }
        ++i;
        while (i < FText.size() && IsSpace(FText[i])) {
            ++i;
        }
        if (i >= FText.size() || (FText[i] != '"' && FText[i] != '\'')) {
            return false;
        }
        const char quote = FText[i];
        // Only the same kind of quote closes the value, so a ">" or the other quote inside it does
        // not end the tag.
        const std::size_t close = FText.find(quote, i + 1);
        if (close == std::string_view::npos) {
            return false;
        }
        const std::string_view value = FText.substr(i + 1, close - i - 1);
        if (root) {
            if (name == "width") {
                // A length that SvgLength cannot read leaves the side empty, and SvgPictureSize
                // then works it out as if it were not given.
                FSvg.Width = SvgLength(value);
            } else if (name == "height") {
                FSvg.Height = SvgLength(value);
            } else if (name == "viewBox") {
                ReadViewBox(value, FSvg);
            }
        }
        // Copies up to and with the opening quote, then jumps to the closing one: href="a.png"
        // becomes href="". The attribute itself stays, so the markup keeps its form.
        if (IsLinkAttribute(name) && (picture || !InsideLink(value))) {
            Copy(i + 1);
            FAt = close;
        }
        Copy(close + 1);
        return true;
    }

    std::string_view FText;
    std::size_t FAt = 0;
    int FDepth = 0;
    bool FRootSeen = false;
    TSvgText FSvg;
};

} // namespace

std::optional<TSvgText> ScanSvg(std::string_view text)
{
    return TSvgScanner(text).Scan();
}

std::optional<double> SvgLength(std::string_view value)
{
    value = Trimmed(value);
    const std::optional<double> number = TakeNumber(value);
    if (!number || *number < 0) {
        return std::nullopt;
    }
    struct TUnit {
        std::string_view Name;
        double Pixels;
    };
    // CSS pixels, 96 to the inch: "72pt" is 72 * 96 / 72 = 96.
    static constexpr TUnit Units[] = { { "", 1 }, { "px", 1 }, { "pt", 96.0 / 72 }, { "pc", 16 },
        { "in", 96 }, { "cm", 96 / 2.54 }, { "mm", 96 / 25.4 } };
    for (const TUnit& unit : Units) {
        // What follows the number must be exactly a unit name, so "50%", "2em" and "10 px" give no
        // length.
        if (value == unit.Name) {
            return *number * unit.Pixels;
        }
    }
    return std::nullopt;
}
