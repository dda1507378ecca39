#pragma once

#include "reader/Lexer.h"
#include "reader/MarkupSpans.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What every character of a page's source is to the lexer, kept up to date
// while the text is edited: the lexer reads the text with its spans noted
// (see THtmlLexer::Spans), so the colouring is the viewer's own reading. An
// edit is read again from a token start before it until the reading meets a
// token start of the old reading behind it; from there on nothing can differ,
// because between tokens the lexer keeps no state but its place.
class TMarkupMap {
public:
    struct TRange {
        std::size_t From = 0;
        std::size_t To = 0;
    };

    // Reads the whole text, of a page read in the encoding.
    void Reset(std::u16string text, TEncoding encoding);
    // The removed units at position were replaced by added; answers the
    // stretch of the new text whose kinds or span starts changed, which holds
    // the added units.
    TRange Change(std::size_t position, std::size_t removed, std::u16string_view added);

    const std::u16string& Text() const { return FText; }
    TEncoding Encoding() const { return FEncoding; }
    TMarkupKind KindAt(std::size_t i) const
    {
        return static_cast<TMarkupKind>(FMarks[i] & KindBits);
    }
    // A span of the reading starts at the character.
    bool StartsAt(std::size_t i) const { return (FMarks[i] & StartBit) != 0; }
    // Where the tokens start, in order.
    const std::vector<std::size_t>& TokenStarts() const { return FTokenStarts; }

private:
    static constexpr uint8_t KindBits = 0x0F;
    static constexpr uint8_t StartBit = 0x80;

    // Reads from the token start from (0: the text's start), keeping the first
    // kept token starts, up to the first token start at or after resyncFrom
    // that the old reading had too (old starts from oldIndex on, shifted by
    // delta), or to the end; answers where it stopped and replaces the token
    // starts between.
    std::size_t Read(std::size_t kept, std::size_t from, std::size_t resyncFrom,
        std::size_t oldIndex, std::ptrdiff_t delta);
    void Paint(std::size_t from, std::size_t to);

    std::u16string FText;
    TEncoding FEncoding = TEncoding::Windows1252;
    std::vector<uint8_t> FMarks;
    std::vector<std::size_t> FTokenStarts;
    THtmlLexer FLexer;
    TMarkupSpans FSpans;
    std::vector<std::size_t> FNewStarts;
};
