#include "app/MarkupScanner.h"

#include "reader/Symbols.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr uint8_t CR = 13;
constexpr int MaxQuoted = 255;
constexpr std::size_t MaxEntityLetters = 7;
constexpr int MaxEntityDigits = 4;

// The reader's place between two characters. A line end can fall at any of
// them, also inside a name or a number, when a comment spans it.
enum class TPlace : uint8_t {
    Text,
    TagOpen, // after "<": "/" may follow
    TagName,
    HeadingLevel, // after the name "H": blanks, then perhaps its level
    Attributes, // before an attribute's name
    AttributeName,
    AfterName, // blanks, then perhaps "="
    AfterEquals, // blanks, then the value
    Digits,
    AfterNumber, // blanks, then perhaps "%"
    Bare,
    Quoted,
    TagRest, // skipped up to the tag's ">"
};

// How much of a tag name has been read: only the heading tag "H" matters.
enum class TNameSoFar : uint8_t { Empty, H, Other };

struct TPlaceState {
    TPlace Place = TPlace::Text;
    TNameSoFar Name = TNameSoFar::Empty;
    bool InComment = false;
    bool SingleQuote = false;
    // Characters of the quoted value so far; at MaxQuoted the value ends.
    int QuotedLength = 0;
};

TMarkupState Pack(const TPlaceState& state)
{
    return static_cast<int>(state.Place) | static_cast<int>(state.Name) << 4
        | static_cast<int>(state.InComment) << 6 | static_cast<int>(state.SingleQuote) << 7
        | state.QuotedLength << 8;
}

TPlaceState Unpack(TMarkupState packed)
{
    if (packed < 0) {
        return {};
    }
    return { static_cast<TPlace>(packed & 15), static_cast<TNameSoFar>(packed >> 4 & 3),
        (packed >> 6 & 1) != 0, (packed >> 7 & 1) != 0, packed >> 8 };
}

bool IsLetter(uint8_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(uint8_t c)
{
    return c >= '0' && c <= '9';
}

class TLineScanner {
public:
    TLineScanner(QStringView line, TPlaceState state, std::vector<TMarkupKind>& kinds)
        : FLine(line)
        , FState(state)
        , FKinds(kinds)
    {
        FKinds.assign(static_cast<std::size_t>(line.size()), TMarkupKind::Text);
    }

    TPlaceState Scan()
    {
        SkipComments();
        while (FPos < FLine.size()) {
            Step();
        }
        if (!FState.InComment) {
            EndLine();
        }
        return FState;
    }

private:
    // The current character as the reader sees it: a CR at the line end, a
    // blank for a tab; above ASCII no character means anything to it.
    uint8_t Cur() const
    {
        if (FPos >= FLine.size()) {
            return CR;
        }
        const char16_t c = FLine[FPos].unicode();
        if (c == '\t') {
            return ' ';
        }
        return c < 128 ? static_cast<uint8_t>(c) : 0x80;
    }

    void Take(TMarkupKind kind)
    {
        FKinds[static_cast<std::size_t>(FPos)] = kind;
        ++FPos;
        SkipComments();
    }

    // From "<!" to the next ">", wherever the reader stands; a comment may
    // follow right behind another.
    void SkipComments()
    {
        for (;;) {
            if (!FState.InComment) {
                if (FPos + 1 >= FLine.size() || FLine[FPos] != u'<' || FLine[FPos + 1] != u'!') {
                    return;
                }
                FState.InComment = true;
                MarkComment(2);
            }
            const qsizetype close = FLine.indexOf(u'>', FPos);
            if (close < 0) {
                MarkComment(FLine.size() - FPos);
                return;
            }
            MarkComment(close + 1 - FPos);
            FState.InComment = false;
        }
    }

    void MarkComment(qsizetype length)
    {
        const auto start = FKinds.begin() + FPos;
        std::fill(start, start + length, TMarkupKind::Comment);
        FPos += length;
    }

    void Step()
    {
        const uint8_t c = Cur();
        TPlaceState& s = FState;
        switch (s.Place) {
        case TPlace::Text:
            if (c == '<') {
                Take(TMarkupKind::Tag);
                s.Place = TPlace::TagOpen;
                s.Name = TNameSoFar::Empty;
            } else if (c == '&') {
                ReadEntity();
            } else {
                Take(TMarkupKind::Text);
            }
            return;
        case TPlace::TagOpen:
            if (c == '/') {
                Take(TMarkupKind::Tag);
            }
            s.Place = TPlace::TagName;
            return;
        case TPlace::TagName:
            if (IsLetter(c)) {
                s.Name = s.Name == TNameSoFar::Empty && (c == 'H' || c == 'h') ? TNameSoFar::H
                                                                               : TNameSoFar::Other;
                Take(TMarkupKind::Tag);
            } else {
                EndTagName();
            }
            return;
        case TPlace::HeadingLevel:
            if (c == ' ') {
                Take(TMarkupKind::Tag);
            } else if (c >= '1' && c <= '6') {
                // A heading with a level reads no attributes.
                Take(TMarkupKind::Tag);
                s.Place = TPlace::TagRest;
            } else {
                s.Place = TPlace::Attributes;
            }
            return;
        case TPlace::Attributes:
            if (c == ' ') {
                Take(TMarkupKind::Tag);
            } else {
                // Anything but a name ends the attributes: the rest is skipped.
                s.Place = IsLetter(c) ? TPlace::AttributeName : TPlace::TagRest;
            }
            return;
        case TPlace::AttributeName:
            if (IsLetter(c)) {
                Take(TMarkupKind::AttributeName);
            } else {
                s.Place = TPlace::AfterName;
            }
            return;
        case TPlace::AfterName:
            if (c == ' ') {
                Take(TMarkupKind::Tag);
            } else if (c == '=') {
                Take(TMarkupKind::AttributeName);
                s.Place = TPlace::AfterEquals;
            } else {
                s.Place = TPlace::Attributes;
            }
            return;
        case TPlace::AfterEquals:
            if (c == ' ') {
                Take(TMarkupKind::Tag);
            } else if (c == '"' || c == '\'') {
                s.SingleQuote = c == '\'';
                s.QuotedLength = 0;
                Take(TMarkupKind::Value);
                s.Place = TPlace::Quoted;
            } else if (c == '-') {
                Take(TMarkupKind::Value);
                s.Place = TPlace::Digits;
            } else {
                s.Place = IsDigit(c) ? TPlace::Digits : TPlace::Bare;
            }
            return;
        case TPlace::Digits:
            if (IsDigit(c)) {
                Take(TMarkupKind::Value);
            } else {
                s.Place = TPlace::AfterNumber;
            }
            return;
        case TPlace::AfterNumber:
            if (c == ' ') {
                Take(TMarkupKind::Tag);
                return;
            }
            if (c == '%') {
                Take(TMarkupKind::Value);
            }
            s.Place = TPlace::Attributes;
            return;
        case TPlace::Bare:
            if (c == ' ' || c == '>') {
                s.Place = TPlace::Attributes;
            } else {
                Take(TMarkupKind::Value);
            }
            return;
        case TPlace::Quoted:
            StepQuoted(c);
            return;
        case TPlace::TagRest:
            Take(TMarkupKind::Tag);
            if (c == '>') {
                s.Place = TPlace::Text;
            }
            return;
        }
    }

    void StepQuoted(uint8_t c)
    {
        TPlaceState& s = FState;
        const uint8_t quote = s.SingleQuote ? '\'' : '"';
        if (s.QuotedLength == MaxQuoted) {
            // A full value takes its closing quote, if that comes next; what
            // is left of a longer one is read as further attributes.
            if (c == quote) {
                Take(TMarkupKind::Value);
            }
            s.Place = TPlace::Attributes;
        } else if (c == quote) {
            Take(TMarkupKind::Value);
            s.Place = TPlace::Attributes;
        } else if (c == '>') {
            s.Place = TPlace::Attributes;
        } else {
            ++s.QuotedLength;
            Take(TMarkupKind::Value);
        }
    }

    void EndTagName()
    {
        FState.Place = FState.Name == TNameSoFar::H ? TPlace::HeadingLevel : TPlace::Attributes;
    }

    // The line end, a CR to the reader, outside a comment.
    void EndLine()
    {
        TPlaceState& s = FState;
        switch (s.Place) {
        case TPlace::TagOpen:
        case TPlace::TagName:
            EndTagName();
            break;
        case TPlace::AttributeName:
            s.Place = TPlace::AfterName;
            break;
        case TPlace::Digits:
            s.Place = TPlace::AfterNumber;
            break;
        case TPlace::Bare:
            s.Place = TPlace::Attributes;
            break;
        case TPlace::Quoted:
            // Line ends inside quotes vanish and do not count.
            if (s.QuotedLength == MaxQuoted) {
                s.Place = TPlace::Attributes;
            }
            break;
        default:
            break;
        }
    }

    // As the reader reads "&": a reference it decodes, or text it keeps as
    // written. A reference that a comment breaks over a line end ends at
    // the line.
    void ReadEntity()
    {
        std::array<qsizetype, 10> taken {};
        std::size_t count = 0;
        const auto take = [&] {
            taken[count++] = FPos;
            Take(TMarkupKind::LiteralReference);
        };
        bool decoded = false;
        take();
        if (Cur() == '#') {
            take();
            for (int digits = 0; digits < MaxEntityDigits; ++digits) {
                if (Cur() == ';') {
                    take();
                    decoded = true;
                    break;
                }
                if (!IsDigit(Cur())) {
                    break;
                }
                take();
            }
        } else {
            std::string name;
            while (name.size() < MaxEntityLetters) {
                if (Cur() == ';') {
                    take();
                    decoded = FindEntity(name) >= 0;
                    break;
                }
                if (!IsLetter(Cur())) {
                    break;
                }
                name += static_cast<char>(Cur());
                take();
            }
        }
        if (decoded) {
            for (std::size_t i = 0; i < count; ++i) {
                FKinds[static_cast<std::size_t>(taken[i])] = TMarkupKind::Reference;
            }
        }
    }

    QStringView FLine;
    qsizetype FPos = 0;
    TPlaceState FState;
    std::vector<TMarkupKind>& FKinds;
};

} // namespace

TMarkupState ScanMarkupLine(QStringView line, TMarkupState before, std::vector<TMarkupKind>& kinds)
{
    return Pack(TLineScanner(line, Unpack(before), kinds).Scan());
}
