/*
 * Turns the lexer's tokens into the blocks of a document. Read primes the lexer and runs
 * ParseContent, which handles page-level tags and lists and passes other elements to ParseElement.
 * Text gathers in CurSection, which CloseSection seals and moves into CurCell; a change of look or
 * alignment therefore closes the section, changes the state and then opens the next one. IDs wait
 * in the lexer until a section exists that their anchors can point to.
 */
#include "reader/Builder.h"
#include "surface/UnicodeText.h"

#include "document/CurrentStyle.h"
#include "document/HeadingSpace.h"
#include "document/HorzLine.h"
#include "document/ParagraphSpace.h"
#include "reader/ElementSymbols.h"
#include "surface/AsciiCase.h"
#include "surface/BoundedString.h"

#include <optional>
#include <utility>

namespace {

// The bottom entry of the font stack: the document's own name and colour at size 12.
std::unique_ptr<TMyFont> BaseFont(const TSectionList& document)
{
    auto font = std::make_unique<TMyFont>();
    font->SetName(document.FontName);
    font->SetColor(document.FontColor);
    font->SetBaseSize(document, 12);
    return font;
}

} // namespace

THtmlBuilder::THtmlBuilder(
    THtmlLexer& lexer, TSectionList& targetDoc, TAnchorList& anchorList, TPageInfo& page)
    : Lex(lexer)
    , TargetDoc(targetDoc)
    , AnchorList(anchorList)
    , Page(page)
    , CurCell(&targetDoc)
    , FontStack(BaseFont(targetDoc))
{
}

void THtmlBuilder::Read()
{
    StartReading();
    try {
        // ParseContent looks at the current token before it asks for another, so the first
        // character and token must be read here.
        Lex.NextChar();
        Lex.NextToken();
        ParseContent({});
    } catch (...) {
        // Finishing also after an error puts the section still open into the document.
        FinishReading();
        throw;
    }
    FinishReading();
}

void THtmlBuilder::StartReading()
{
    CurCell = &TargetDoc;
    CurLink.clear();
    Page = {};
    CurAlign = THorzAlign::Left;
    CurrentStyle = 0;
    StartSection(MakeSection<TSection>(
        TargetDoc.Arena, 0, FontStack.At(1), std::string(), THorzAlign::Left));
    Lex.Reset();
}

void THtmlBuilder::FinishReading()
{
    Page.Encoding = Lex.Source.EncodingName();
    // Must come before CloseSection: IDs left at the end need an open section, and one is opened
    // for them if there is none.
    PlaceIdsHere(0);
    CloseSection();
    // The marks belong to this reading; sections made later start plain.
    CurrentStyle = 0;
}

// Stops at a terminator without consuming it, so that the caller sees it; at the end of the body
// or file it steps one token on. Element symbols are tried before the terminators.
void THtmlBuilder::ParseContent(const TSymbolSet& terminators)
{
    do {
        const THtmlSymbol symbol = Lex.CurSymbol;
        switch (symbol) {
        case hsTitle:
            Lex.NextToken();
            while (Lex.CurSymbol == hsText) {
                AppendUtf16AsUtf8(Page.PageTitle, Lex.TokenText);
                // Cut after each piece, so a title of many text tokens never grows far past the
                // limit.
                Page.PageTitle = BoundedUtf8(Page.PageTitle, MaxShortString);
                Lex.NextToken();
            }
            break;
        case hsBody:
            ParseBody();
            Lex.NextToken();
            break;
        case hsHR:
            CloseSection();
            CurCell->Add(MakeBlock<THorzLine>(TargetDoc.Arena));
            Lex.NextToken();
            break;
        case hsBase:
            if (const TAttribute* href = Lex.AttrList.FindAttribute(hsHref)) {
                Page.PageBase = href->Name;
            }
            Lex.NextToken();
            break;
        case hsBlockQuote:
            CloseSection();
            [[fallthrough]];
        case hsOL:
        case hsUL:
        case hsDir:
        case hsMenu:
        case hsDL:
            ParseList(1, symbol, terminators);
            // A list may end at a token our caller waits for; that one is left in place.
            if (!terminators.Has(Lex.CurSymbol)) {
                Lex.NextToken();
            }
            break;
        default:
            if (IsElementSymbol(symbol)) {
                ParseElement(0);
            } else if (terminators.Has(symbol)) {
                return;
            } else {
                Lex.NextToken();
            }
            break;
        }
    } while (Lex.CurSymbol != hsEof && Lex.CurSymbol != hsBodyEnd);
    Lex.NextToken();
}

// Cases that break have used only the current token, and the common NextToken at the end passes
// it. Cases that return skip that step, as ParseParagraph has already moved on.
void THtmlBuilder::ParseElement(int16_t level)
{
    switch (Lex.CurSymbol) {
    case hsP:
        ParseParagraph(level);
        return;
    case hsBR:
        CloseSection();
        OpenSection(level);
        break;
    case hsCenter:
    case hsCenterEnd:
        // Alignment is no stack: any </CENTER> returns to the left.
        CloseSection();
        // Set between closing and opening, because a section takes its alignment when it is made.
        CurAlign = Lex.CurSymbol == hsCenter ? THorzAlign::Centre : THorzAlign::Left;
        OpenSection(level);
        break;
    case hsHeading:
        ParseHeading(level);
        break;
    case hsHeadingEnd:
        ParseHeadingEnd();
        break;
    case hsAddress:
        ParseAddress(level);
        break;
    case hsAddressEnd:
        ParseAddressEnd();
        break;
    case hsPre:
        ParsePreformatted();
        return;
    case hsTable:
        ParseTable();
        return;
    default:
        if (IsBlockElementSymbol(Lex.CurSymbol)) {
            ParseBlockElement(level);
            break;
        }
        ParseInline(level);
        return;
    }
    Lex.NextToken();
}

void THtmlBuilder::ParseBlockElement(int16_t level)
{
    CloseSection();
    if (Lex.CurSymbol == hsDiv) {
        // Saved even without an ALIGN attribute, so that each end tag takes back the entry of its
        // own DIV. End tags with no entry above DivFloor change no alignment.
        DivAligns.push_back(CurAlign);
        if (const THorzAlign align = GetAlignAttr(Lex.AttrList); align != THorzAlign::None) {
            CurAlign = align;
        }
    } else if (Lex.CurSymbol == hsDivEnd && DivAligns.size() > DivFloor) {
        CurAlign = DivAligns.back();
        DivAligns.pop_back();
    }
    OpenSection(level);
}

void THtmlBuilder::ParseBody()
{
    // A BODY that comes after finished blocks is ignored, attributes included.
    if (CurCell->Count() != 0) {
        return;
    }
    for (const auto& attribute : Lex.AttrList) {
        TColor color = 0;
        switch (attribute->Which) {
        case hsBackground:
            NoteTag(attribute->Name);
            TargetDoc.SetBackgroundImage(attribute->Name);
            break;
        case hsBgColor:
            if (ParseColor(attribute->Name, color)) {
                TargetDoc.SetBackground(color);
            }
            break;
        case hsLink:
            if (ParseColor(attribute->Name, color)) {
                TargetDoc.HotSpotColor = color;
            }
            break;
        case hsText:
            if (ParseColor(attribute->Name, color)) {
                // Done before the new section is made below, since that takes its font from the
                // stack.
                TopFont().SetColor(color);
                TargetDoc.FontColor = color;
            }
            break;
        default:
            break;
        }
    }
    // What was read before BODY is dropped with its section; anchors recorded
    // there name the section that takes its place. They are the newest ones.
    auto fresh
        = MakeSection<TSection>(TargetDoc.Arena, 0, FontStack.At(1), std::string(), CurAlign);
    // The old section goes away in StartSection, so its anchors are redirected first. The walk
    // runs from the newest and stops at the first anchor of another block.
    if (CurSection) {
        for (auto anchor = AnchorList.rbegin();
             anchor != AnchorList.rend() && anchor->Block == CurSection.get(); ++anchor) {
            anchor->Block = fresh.get();
        }
    }
    StartSection(std::move(fresh));
}

void THtmlBuilder::ParseParagraph(int16_t level)
{
    CloseSection();
    CurCell->Add(MakeBlock<TParagraphSpace>(TargetDoc.Arena));
    // A run of P tags, even with blanks between them, gives a single paragraph space. The loop
    // ends on the first token that is not P, which is left for the caller.
    do {
        Lex.SkipBlanks();
        Lex.NextToken();
    } while (Lex.CurSymbol == hsP);
    OpenSection(level);
}

void THtmlBuilder::ParseHeading(int16_t level)
{
    if (FontStack.Full()) {
        return;
    }
    CloseSection();
    FontStack.PushFont(MakeHeadingFont(Lex.HeadingLevel, TopFont()));
    CurCell->Add(MakeBlock<THeadingSpace>(TargetDoc.Arena, static_cast<int16_t>(Lex.HeadingLevel)));
    OpenSection(level);
}

void THtmlBuilder::ParseHeadingEnd()
{
    // Only the base font is left, so this end tag closes nothing; the base must stay, as new
    // sections read it through At(1).
    if (FontStack.FontTop() == 1) {
        return;
    }
    CloseSection();
    CurCell->Add(MakeBlock<THeadingSpace>(TargetDoc.Arena, static_cast<int16_t>(Lex.HeadingLevel)));
    FontStack.PopFont();
}

// Copies the given font, then sets size and weight. Level 2 gives 18 and bold; level 0 gives 12
// and leaves the style alone. The first table entry only fills index 0.
std::unique_ptr<TMyFont> THtmlBuilder::MakeHeadingFont(int level, const TMyFont& baseFont) const
{
    static constexpr int16_t SizeOfLevel[] = { 12, 24, 18, 15, 12, 10, 8 };
    auto font = std::make_unique<TMyFont>(baseFont);
    const int16_t size = level >= 1 && level <= 6 ? SizeOfLevel[level] : 12;
    if (level > 0) {
        font->SetStyle(fsBold);
    }
    font->SetBaseSize(TargetDoc, size);
    return font;
}

void THtmlBuilder::ParseAddress(int16_t level)
{
    CloseSection();
    if (FontStack.PushFont()) {
        TopFont().SetStyle(TopFont().Style() | fsItalic);
    } else {
        // Counts the tags that found the stack full, so that their end tags pop no font of another
        // element. After two such tags, the next two end tags only lower the count and a third
        // pops.
        ++AddressesNotPushed;
    }
    OpenSection(level);
}

void THtmlBuilder::ParseAddressEnd()
{
    CloseSection();
    if (AddressesNotPushed > 0) {
        --AddressesNotPushed;
    } else {
        FontStack.PopFont();
    }
}

// Records the current token with its line, but only when a list to record into was given.
void THtmlBuilder::NoteTag(std::optional<std::string> name, const TSectionBase* block)
{
    if (TagLines) {
        TagLines->push_back({ Lex.CurSymbol, Lex.TokenLine, std::move(name), block });
    }
}

// Does nothing when no section is open, so callers need not check.
void THtmlBuilder::CloseSection()
{
    if (CurSection) {
        CurSection->Seal();
        CurCell->Add(std::move(CurSection));
    }
}

// Replaces any open section without adding it to the cell; call CloseSection first to keep it.
void THtmlBuilder::StartSection(std::unique_ptr<TSection> section)
{
    CurSection = std::move(section);
    PlaceIds();
}

// Needs an open section. The anchors keep a plain pointer to it, which stays good when
// CloseSection hands the section to the cell.
void THtmlBuilder::PlaceWaitingIds()
{
    for (const std::string& id : Lex.Ids) {
        // An empty ID names nothing.
        if (!id.empty()) {
            AnchorList.push_back({ AsciiUpperCase(id), CurSection.get() });
        }
    }
    Lex.Ids.clear();
}

// Places the IDs of earlier tokens but holds back the newest if it came with the current token.
// With a and b waiting and b from this token, a goes to the open section and b waits on.
void THtmlBuilder::PlaceIdsHere(int16_t level)
{
    std::optional<std::string> own;
    if (Lex.TokenIds != 0 && !Lex.Ids.empty()) {
        own = std::move(Lex.Ids.back());
        Lex.Ids.pop_back();
    }
    if (!Lex.Ids.empty()) {
        if (!CurSection) {
            OpenSection(level);
        }
        PlaceIds();
    }
    if (own) {
        Lex.Ids.push_back(std::move(*own));
    }
}

// Reads the look, link and alignment of this moment, so callers change those first.
void THtmlBuilder::OpenSection(int16_t level)
{
    StartSection(MakeSection<TSection>(TargetDoc.Arena, level, TopLook(), CurLink, CurAlign));
}
