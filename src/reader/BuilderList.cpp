#include "reader/Builder.h"

#include "document/ListItems.h"
#include "reader/ElementSymbols.h"

#include <algorithm>
#include <vector>

namespace {

bool IsListStart(THtmlSymbol symbol)
{
    return symbol == hsOL || symbol == hsUL || symbol == hsDir || symbol == hsMenu
        || symbol == hsDL;
}

// Any list end tag ends the innermost list, whichever list it names.
bool EndsList(THtmlSymbol symbol)
{
    return symbol == hsOLEnd || symbol == hsULEnd || symbol == hsDirEnd || symbol == hsMenuEnd
        || symbol == hsDLEnd || symbol == hsBlockQuoteEnd || symbol == hsEof;
}

// One list or block quote being read.
struct TListFrame {
    int16_t Level;
    bool Ordered;
    int16_t ItemNumber;
    int16_t TextLevel;
};

} // namespace

// Nested lists are frames on a list of our own rather than calls, so that
// nesting costs no machine stack; each frame ends exactly where a nested call
// would return.
void THtmlBuilder::ParseList(int16_t level, THtmlSymbol listSymbol, const TSymbolSet& terminators)
{
    std::vector<TListFrame> frames;
    const auto enterList = [&](int level, THtmlSymbol symbol) {
        TListFrame frame { static_cast<int16_t>(std::min<int>(level, MaxListLevel)), symbol == hsOL,
            1, 0 };
        frame.TextLevel = frame.Level;
        if (symbol == hsOL) {
            const TAttribute* start = Lex.AttrList.FindAttribute(hsStart);
            if (start && start->Value >= 0) {
                frame.ItemNumber = static_cast<int16_t>(start->Value);
            }
        }
        frames.push_back(frame);
        Lex.NextToken();
    };

    enterList(level, listSymbol);
    for (;;) {
        TListFrame& frame = frames.back();
        const THtmlSymbol symbol = Lex.CurSymbol;
        if (symbol == hsLI) {
            CloseSection();
            if (frame.Ordered) {
                StartSection(MakeSection<TOListItem>(
                    TargetDoc.Arena, frame.Level, frame.ItemNumber, TopLook(), CurLink));
                frame.ItemNumber = static_cast<int16_t>(frame.ItemNumber + 1);
            } else {
                StartSection(
                    MakeSection<TUListItem>(TargetDoc.Arena, frame.Level, TopLook(), CurLink));
            }
            frame.TextLevel = frame.Level;
            Lex.NextToken();
        } else if (symbol == hsDD || symbol == hsDT) {
            CloseSection();
            frame.TextLevel = symbol == hsDD ? frame.Level : static_cast<int16_t>(frame.Level - 1);
            StartSection(
                MakeSection<TDListItem>(TargetDoc.Arena, frame.TextLevel, TopLook(), CurLink));
            Lex.NextToken();
        } else if (IsListStart(symbol)) {
            enterList(frame.Level + 1, symbol);
            continue;
        } else if (symbol == hsBlockQuote) {
            CloseSection();
            enterList(frame.Level + 1, symbol);
            continue;
        } else if (IsElementSymbol(symbol) && symbol != hsTable) {
            // A table inside a list is skipped: its cell texts run on as list text.
            ParseElement(frame.TextLevel);
        } else if (terminators.Has(symbol)) {
            return;
        } else {
            Lex.NextToken();
        }
        while (EndsList(Lex.CurSymbol)) {
            CloseSection();
            frames.pop_back();
            if (frames.empty()) {
                // The end tag stays current; the caller consumes it.
                return;
            }
            Lex.NextToken();
        }
    }
}
