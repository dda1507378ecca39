#include "reader/Builder.h"
#include "surface/UnicodeText.h"

#include "document/PreFormated.h"
#include "reader/ElementSymbols.h"

namespace {

constexpr char16_t CR = 13;
// A longer line goes to its section in pieces, without a break.
constexpr std::size_t PrePieceLength = 200;

} // namespace

void THtmlBuilder::ParsePreformatted()
{
    CloseSection();
    // With a full stack the text keeps the font it has.
    const bool pushed = FontStack.PushFixedPitchFont(TargetDoc);
    StartSection(
        MakeSection<TPreFormated>(TargetDoc.Arena, 0, TopLook(), CurLink, THorzAlign::Left));
    PreLine.clear();
    for (;;) {
        const char16_t c = Lex.CurChar;
        if (c == '&') {
            Lex.NextToken();
            PreLine += Lex.TokenText;
        } else if (c == '<') {
            Lex.NextToken();
            if (Lex.CurSymbol == hsPreEnd) {
                break;
            }
            ParsePreformattedTag();
            PlaceIds();
        } else if (c == CR) {
            PreLineBreak();
            Lex.NextChar();
        } else if (c == THtmlLexer::EndChar) {
            break;
        } else {
            // The page's own U+FFFF would stand for an image.
            PreLine += c != ImagePlaceholder ? c : u'\uFFFD';
            // The characters after it that stand for themselves, up to a piece.
            if (PreLine.size() <= PrePieceLength) {
                PreLine += Lex.TakePlainText(PrePieceLength + 1 - PreLine.size());
            }
            if (PreLine.size() > PrePieceLength && !IsHighSurrogate(PreLine.back())) {
                CurSection->AppendText(PreLine);
                PreLine.clear();
            }
            Lex.NextChar();
        }
    }
    CurSection->AppendText(PreLine);
    PreLine.clear();
    CloseSection();
    if (pushed) {
        FontStack.PopFont();
    }
    Lex.NextToken();
}

void THtmlBuilder::ParsePreformattedTag()
{
    const THtmlSymbol symbol = Lex.CurSymbol;
    if (const auto style = StyleMarkOf(symbol)) {
        FlushPreLine();
        ApplyStyleMark(*style);
        return;
    }
    // The block elements end the line as BR does.
    if (symbol == hsP || symbol == hsBR || IsBlockElementSymbol(symbol)) {
        PreLineBreak();
        // A break tag at the end of a line breaks once.
        if (Lex.CurChar == CR) {
            Lex.NextChar();
        }
        return;
    }
    switch (symbol) {
    case hsA:
        ParseAnchor(0);
        break;
    case hsAEnd:
        ParseAnchorEnd();
        break;
    case hsImg:
        ParseImage(0);
        break;
    default:
        // TT, headings, lists, tables and the rest change nothing here.
        break;
    }
}

void THtmlBuilder::PreLineBreak()
{
    CurSection->AppendText(PreLine);
    PreLine.clear();
    CloseSection();
    StartSection(
        MakeSection<TPreFormated>(TargetDoc.Arena, 0, TopLook(), CurLink, THorzAlign::Left));
}

// A line that holds nothing yet is not handed over: an empty piece would
// become a blank that the page does not have.
void THtmlBuilder::FlushPreLine()
{
    if (!PreLine.empty()) {
        CurSection->AppendText(PreLine);
        PreLine.clear();
    }
}
