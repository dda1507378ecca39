#include "reader/Builder.h"

#include "document/CurrentStyle.h"
#include "surface/AsciiCase.h"

void THtmlBuilder::ParseInline(int16_t level)
{
    const THtmlSymbol symbol = Lex.CurSymbol;
    if (symbol == hsText || StyleMarkOf(symbol)) {
        ParseTextAndStyles(level);
        return;
    }
    switch (symbol) {
    case hsTT:
    case hsCode:
    case hsKbd:
    case hsSamp:
        ParseFixedPitch();
        break;
    case hsTTEnd:
    case hsCodeEnd:
    case hsKbdEnd:
    case hsSampEnd:
        ParseFixedPitchEnd();
        break;
    case hsA:
        ParseAnchor(level);
        break;
    case hsAEnd:
        ParseAnchorEnd();
        break;
    case hsImg:
        ParseImage(level);
        break;
    default:
        break;
    }
    Lex.NextToken();
}

// Text and style marks, most tokens of a page, are taken one after another
// here rather than each through the content loops, which would hand every
// one of them back here.
void THtmlBuilder::ParseTextAndStyles(int16_t level)
{
    for (;;) {
        if (Lex.CurSymbol == hsText) {
            if (!CurSection) {
                OpenSection(level);
            }
            PlaceIds();
            CurSection->AppendText(Lex.TokenText);
        } else if (const auto style = StyleMarkOf(Lex.CurSymbol)) {
            ApplyStyleMark(*style);
        } else {
            return;
        }
        Lex.NextToken();
    }
}

std::optional<THtmlBuilder::TStyleMark> THtmlBuilder::StyleMarkOf(THtmlSymbol symbol)
{
    switch (symbol) {
    case hsB:
    case hsStrong:
        return TStyleMark { fsBold, true };
    case hsBEnd:
    case hsStrongEnd:
        return TStyleMark { fsBold, false };
    case hsI:
    case hsEm:
    case hsCite:
    case hsVar:
        return TStyleMark { fsItalic, true };
    case hsIEnd:
    case hsEmEnd:
    case hsCiteEnd:
    case hsVarEnd:
        return TStyleMark { fsItalic, false };
    case hsU:
        return TStyleMark { fsUnderline, true };
    case hsUEnd:
        return TStyleMark { fsUnderline, false };
    default:
        return std::nullopt;
    }
}

// The marks are not counted: an end tag clears its mark whatever is nested.
void THtmlBuilder::ApplyStyleMark(TStyleMark style)
{
    if (style.Set) {
        CurrentStyle = static_cast<TFontStyles>(CurrentStyle | style.Mark);
    } else {
        CurrentStyle = static_cast<TFontStyles>(CurrentStyle & ~style.Mark);
    }
    ChangeSectionFont();
}

void THtmlBuilder::ParseFixedPitch()
{
    if (!FontStack.PushFixedPitchFont(TargetDoc)) {
        return;
    }
    ChangeSectionFont();
}

// Pops whatever font is on top, as any of the four end tags does.
void THtmlBuilder::ParseFixedPitchEnd()
{
    FontStack.PopFont();
    ChangeSectionFont();
}

void THtmlBuilder::ParseAnchor(int16_t level)
{
    for (const auto& attribute : Lex.AttrList) {
        if (attribute->Which == hsName) {
            if (!CurSection) {
                OpenSection(level);
            }
            PlaceIds();
            AnchorList.push_back({ AsciiUpperCase(attribute->Name), CurSection.get() });
        } else if (attribute->Which == hsHref) {
            NoteTag(attribute->Name);
            FlushPreLine();
            CurLink = attribute->Name;
            // One link font per link, and none when the stack is full, so
            // that </A> pops exactly what the link pushed.
            if (!LinkFontPushed && FontStack.PushLinkFont(TargetDoc.HotSpotColor)) {
                LinkFontPushed = true;
            }
            if (CurSection) {
                CurSection->SetLink(hsHref, CurLink, TopLook());
            }
        }
    }
}

void THtmlBuilder::ParseAnchorEnd()
{
    FlushPreLine();
    CurLink.clear();
    if (LinkFontPushed) {
        LinkFontPushed = false;
        FontStack.PopFont();
    }
    if (CurSection) {
        CurSection->SetLink(hsAEnd, std::string(), TopLook());
    }
}

void THtmlBuilder::ParseImage(int16_t level)
{
    FlushPreLine();
    if (TagLines) {
        // The image takes the last SRC, as a repeated attribute replaces.
        std::optional<std::string> source;
        for (const auto& attribute : Lex.AttrList) {
            if (attribute->Which == hsSrc) {
                source = attribute->Name;
            }
        }
        NoteTag(std::move(source));
    }
    if (!CurSection) {
        OpenSection(level);
    }
    PlaceIds();
    CurSection->AddImage(Lex.AttrList);
}

void THtmlBuilder::ChangeSectionFont()
{
    if (CurSection) {
        CurSection->ChangeFont(TopLook());
    }
}
