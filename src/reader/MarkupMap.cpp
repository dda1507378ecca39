/*
 * Keeps one mark for each unit of an editable source text by running the lexer over it and
 * painting the spans it notes. Reset reads the whole text, while Change patches text and marks,
 * goes back to a token start before the edit and lets Read run until it meets an old token start
 * again. Read rebuilds the list of starts and has Paint redo the marks of the stretch it read, and
 * Change compares these with the old ones. FText and FMarks must have equal lengths before Read is
 * called.
 */
#include "reader/MarkupMap.h"

#include "reader/ParseError.h"

#include <algorithm>

namespace {

// A token's reading looks at most one character past the start of the next
// one: a start this far before an edit is untouched by it.
constexpr std::size_t LookAhead = 2;

} // namespace

void TMarkupMap::Reset(std::u16string text, TEncoding encoding)
{
    FText = std::move(text);
    FEncoding = encoding;
    FMarks.assign(FText.size(), 0);
    FTokenStarts.clear();
    // The resync point lies past the end and no old starts are left, so this reading covers the
    // whole text.
    Read(0, 0, FText.size() + 1, 0, 0);
}

// With starts 0, 5, 12, 20 and one unit at 7 replaced by three, Change calls Read(1, 5, 10, 2, 2).
// The reading meets a token at 14, which is the old 12 moved by 2, and stops there; the starts
// become 0, 5, 14, 22.
std::size_t TMarkupMap::Read(std::size_t kept, std::size_t from, std::size_t resyncFrom,
    std::size_t oldIndex, std::ptrdiff_t delta)
{
    FSpans.clear();
    FNewStarts.clear();
    FLexer.Spans = &FSpans;
    FLexer.Source.OpenText(FText.data(), FText.size(), FEncoding);
    FLexer.Reset();
    FLexer.Source.SkipTo(FLexer.Source.TextStart() + from);
    // These two hold if no old start is met: paint to the end and carry over no old start.
    std::size_t stop = FText.size();
    std::size_t resumed = FTokenStarts.size();
    try {
        FLexer.NextChar();
        for (;;) {
            const std::size_t at = FLexer.CurPosition();
            if (at >= resyncFrom) {
                // The old starts from oldIndex on, in new places.
                const auto old
                    = std::lower_bound(FTokenStarts.begin() + static_cast<std::ptrdiff_t>(oldIndex),
                        FTokenStarts.end(),
                        static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) - delta));
                if (old != FTokenStarts.end()
                    && static_cast<std::ptrdiff_t>(*old) + delta
                        == static_cast<std::ptrdiff_t>(at)) {
                    stop = at;
                    resumed = static_cast<std::size_t>(old - FTokenStarts.begin());
                    break;
                }
            }
            FLexer.NextToken();
            if (FLexer.CurSymbol == hsEof) {
                break;
            }
            // Noted only once the token is read, so neither the end of the text nor a token that
            // throws gets a start.
            FNewStarts.push_back(at);
        }
    } catch (const EParseError&) {
        // A comment open at the end: its span is noted, the text ends there.
    }
    FLexer.Spans = nullptr;

    // FTokenStarts is searched during the loop above, so the new list is put together only now:
    // the kept starts, those just read, then the old ones from the meeting point on, shifted.
    std::vector<std::size_t> starts(
        FTokenStarts.begin(), FTokenStarts.begin() + static_cast<std::ptrdiff_t>(kept));
    starts.insert(starts.end(), FNewStarts.begin(), FNewStarts.end());
    for (std::size_t i = resumed; i < FTokenStarts.size(); ++i) {
        starts.push_back(
            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(FTokenStarts[i]) + delta));
    }
    FTokenStarts = std::move(starts);
    Paint(from, stop);
    return stop;
}

void TMarkupMap::Paint(std::size_t from, std::size_t to)
{
    // Zero is TMarkupKind::Text, which is what remains wherever no span paints.
    std::fill(FMarks.begin() + static_cast<std::ptrdiff_t>(from),
        FMarks.begin() + static_cast<std::ptrdiff_t>(to), 0);
    const auto paint = [this, from, to](const TMarkupSpan& span) {
        // A tag that an open comment cut runs to the end.
        const std::size_t start = std::max(span.Start, from);
        const std::size_t end = std::min(span.End < span.Start ? to : span.End, to);
        for (std::size_t i = start; i < end; ++i) {
            FMarks[i] = static_cast<uint8_t>(span.Kind);
        }
        // Set after the loop, which writes whole bytes and would wipe the bit. A span that begins
        // outside the stretch gets no start here.
        if (span.Start >= from && span.Start < to) {
            FMarks[span.Start] |= StartBit;
        }
    };
    // Comments win over the spans they lie in.
    for (const TMarkupSpan& span : FSpans) {
        if (span.Kind != TMarkupKind::Comment) {
            paint(span);
        }
    }
    for (const TMarkupSpan& span : FSpans) {
        if (span.Kind == TMarkupKind::Comment) {
            paint(span);
        }
    }
}

TMarkupMap::TRange TMarkupMap::Change(
    std::size_t position, std::size_t removed, std::u16string_view added)
{
    position = std::min(position, FText.size());
    removed = std::min(removed, FText.size() - position);
    FText.replace(position, removed, added);
    const auto at = FMarks.begin() + static_cast<std::ptrdiff_t>(position);
    FMarks.erase(at, at + static_cast<std::ptrdiff_t>(removed));
    // The erase has made the iterator at invalid, so the place is worked out anew.
    FMarks.insert(FMarks.begin() + static_cast<std::ptrdiff_t>(position), added.size(), 0);
    const std::ptrdiff_t delta
        = static_cast<std::ptrdiff_t>(added.size()) - static_cast<std::ptrdiff_t>(removed);

    // The last token start far enough before the edit (else the text's
    // start), and the first old one behind it.
    std::size_t kept = 0;
    std::size_t from = 0;
    if (position >= LookAhead) {
        const auto before
            = std::upper_bound(FTokenStarts.begin(), FTokenStarts.end(), position - LookAhead);
        if (before != FTokenStarts.begin()) {
            // One less than the count found, because the token at from is read again and Read adds
            // its start itself.
            kept = static_cast<std::size_t>(before - FTokenStarts.begin()) - 1;
            from = FTokenStarts[kept];
        }
    }
    // Starts inside the removed units are passed over; they have no place in the new text.
    const std::size_t oldIndex = static_cast<std::size_t>(
        std::lower_bound(FTokenStarts.begin(), FTokenStarts.end(), position + removed)
        - FTokenStarts.begin());

    // Copied after the erase and insert, so that index i - from means the same character before
    // and after the reading.
    const std::vector<uint8_t> oldMarks(
        FMarks.begin() + static_cast<std::ptrdiff_t>(from), FMarks.end());
    const std::size_t end = Read(kept, from, position + added.size(), oldIndex, delta);

    // The stretch whose marks differ, joined to the added units.
    TRange changed { position, position + added.size() };
    // An empty stretch to begin with: if a pure removal alters no other mark, the answer is the
    // empty range at position.
    std::size_t first = end;
    std::size_t last = from;
    for (std::size_t i = from; i < end; ++i) {
        if (FMarks[i] != oldMarks[i - from] || (i >= position && i < position + added.size())) {
            first = std::min(first, i);
            last = i + 1;
        }
    }
    if (first < last) {
        changed.From = std::min(changed.From, first);
        changed.To = std::max(changed.To, last);
    }
    return changed;
}
