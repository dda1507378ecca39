#pragma once

#include "document/Cell.h"
#include "document/CurrentStyle.h"
#include "document/MyFont.h"
#include "document/Section.h"
#include "document/SectionList.h"
#include "reader/AnchorList.h"
#include "reader/FontStack.h"
#include "reader/Lexer.h"
#include "reader/PageInfo.h"
#include "reader/SymbolSet.h"
#include "reader/TagLines.h"
#include "surface/Alignment.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Lists and block quotes nested deeper than this are read as if at this depth:
// browser engines cap their trees at the same depth, and the indent of the
// level still fits 16 bits.
constexpr int16_t MaxListLevel = 512;

// Turns the tokens of one page into the blocks of a document. One builder
// reads one page, from StartReading to the end of Read.
class THtmlBuilder {
    // Reads the tables, with the builder's state.
    friend class TTableReader;

public:
    // `page` receives the title and base as they are read, so that what was
    // read stays there when reading fails.
    THtmlBuilder(
        THtmlLexer& lexer, TSectionList& targetDoc, TAnchorList& anchorList, TPageInfo& page);
    THtmlBuilder(const THtmlBuilder&) = delete;
    THtmlBuilder& operator=(const THtmlBuilder&) = delete;

    // Reads the page from the lexer's source, which is open. On an error the
    // document keeps every block built so far, the open section included,
    // and the error passes on.
    void Read();

    // Receives the tags that name files and the tables, when given.
    TTagLines* TagLines = nullptr;

private:
    // A style tag's effect on CurrentStyle.
    struct TStyleMark {
        TFontStyles Mark;
        bool Set;
    };

    void StartReading();
    // Ends a reading, normally or not: the open section goes to its cell.
    void FinishReading();

    void ParseContent(const TSymbolSet& terminators);
    void ParseElement(int16_t level);
    void ParseList(int16_t level, THtmlSymbol listSymbol, const TSymbolSet& terminators);
    void ParsePreformatted();
    void ParsePreformattedTag();
    void PreLineBreak();
    // The pending preformatted line goes to the section when it holds
    // characters; outside PRE the line is always empty.
    void FlushPreLine();

    // Reads a TABLE element from its tag up to the token after </TABLE>.
    void ParseTable();

    void ParseBody();
    void ParseParagraph(int16_t level);
    void ParseHeading(int16_t level);
    void ParseHeadingEnd();
    void ParseAddress(int16_t level);
    void ParseAddressEnd();
    // A block element's tag: the line ends; DIV sets and its end tag restores
    // the alignment.
    void ParseBlockElement(int16_t level);
    std::unique_ptr<TMyFont> MakeHeadingFont(int level, const TMyFont& baseFont) const;

    // The inline rows of ParseElement: text, styles, fixed pitch, links, images.
    void ParseInline(int16_t level);
    // Text and style marks up to the first other token.
    void ParseTextAndStyles(int16_t level);
    static std::optional<TStyleMark> StyleMarkOf(THtmlSymbol symbol);
    void ApplyStyleMark(TStyleMark style);
    void ParseFixedPitch();
    void ParseFixedPitchEnd();
    void ParseAnchor(int16_t level);
    void ParseAnchorEnd();
    void ParseImage(int16_t level);
    // The open section, if any, continues in the top font.
    void ChangeSectionFont();

    // The IDs read since the last call name anchors in the open section,
    // which exists. So an ID names the section where its element's content
    // begins: the first section opened after its tag, or the open one when
    // text, a picture or an anchor comes first. Asked before every text run,
    // where there are almost never any, so that case costs no call.
    void PlaceIds()
    {
        if (!Lex.Ids.empty()) {
            PlaceWaitingIds();
        }
    }
    void PlaceWaitingIds();
    // IDs that no content followed before their cell or the page ended name
    // the open section, opened at level if none is; the current token's own
    // ID belongs to what it starts.
    void PlaceIdsHere(int16_t level);

    // Notes the current tag in TagLines, if they are kept.
    void NoteTag(std::optional<std::string> name, const TSectionBase* block = nullptr);

    TMyFont& TopFont() { return FontStack.Top(); }
    // The top font with the style marks added, as text shows it now.
    const TSharedLook& TopLook() { return FontStack.TopLook(CurrentStyle); }
    void CloseSection();
    void OpenSection(int16_t level);
    // Makes section the open one.
    void StartSection(std::unique_ptr<TSection> section);

    THtmlLexer& Lex;
    TSectionList& TargetDoc;
    TAnchorList& AnchorList;
    TPageInfo& Page;
    TCell* CurCell;
    // Owned by the builder until it is closed into CurCell.
    std::unique_ptr<TSection> CurSection;
    TFontStack FontStack;
    std::string CurLink;
    THorzAlign CurAlign = THorzAlign::Left;
    // The open link pushed a font of its own, which its end tag pops.
    bool LinkFontPushed = false;
    // ADDRESS tags met with a full font stack: their end tags pop nothing.
    int AddressesNotPushed = 0;
    // The alignments the open DIV elements found at their start, innermost
    // last: their end tags restore them.
    std::vector<THorzAlign> DivAligns;
    // Inside a table, the DIV elements opened outside it: an end tag in a
    // cell does not reach them.
    std::size_t DivFloor = 0;
    // The preformatted line not yet handed to the section.
    std::u16string PreLine;
    // TABLE elements being read, and those beyond MaxTableLevel read as part
    // of the deepest one and not yet closed.
    int TableDepth = 0;
    int FlattenedTables = 0;
};
