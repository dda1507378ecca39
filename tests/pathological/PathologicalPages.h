#pragma once

#include "document/Section.h"
#include "document/SectionList.h"
#include "document/Table.h"
#include "reader/HtmlReader.h"
#include "support/TestMetrics.h"
#include "surface/Exceptions.h"
#include "surface/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Hostile pages, each made at a chosen size, and the viewer's road through a
// page with the test metrics: read, lay out, paint, look for links.

inline std::string Repeat(std::string_view piece, std::size_t count)
{
    std::string text;
    text.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

// n bytes of a fixed pseudo-random sequence but for byte 26, after a start
// that declares their encoding.
inline std::string RandomBytes(std::string_view start, std::size_t n)
{
    std::string page(start);
    uint32_t state = 12345;
    for (std::size_t i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        // Byte 26 would end the page at once, in any of these encodings.
        const auto byte = static_cast<char>(state >> 16);
        page += byte == '\x1A' ? '\x1B' : byte;
    }
    return page;
}

// Every code point from U+0000 to U+10FFFF, as count hexadecimal references.
inline std::string EveryCodePoint(std::size_t count)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string page;
    page.reserve(count * 10);
    for (std::size_t c = 0; c < count; ++c) {
        page += "&#x";
        for (int shift = 20; shift >= 0; shift -= 4) {
            page += Hex[(c >> shift) & 15];
        }
        page += c % 64 == 63 ? "; " : ";";
    }
    return page;
}

struct TPathologicalKind {
    const char* Name;
    std::size_t Count; // the size the suite reads: repeats, levels or bytes
    std::string (*Make)(std::size_t count);
    const char* Error = ""; // the reading error's message, if it ends in one
};

inline const std::vector<TPathologicalKind>& PathologicalKinds()
{
    static const std::vector<TPathologicalKind> kinds {
        { "NestedUL", 100000, [](std::size_t n) { return Repeat("<UL><LI>x", n); } },
        { "NestedBLOCKQUOTE", 100000, [](std::size_t n) { return Repeat("<BLOCKQUOTE>x", n); } },
        { "NestedB", 100000, [](std::size_t n) { return Repeat("<B>x", n); } },
        { "NestedTT", 100000, [](std::size_t n) { return Repeat("<TT>x", n); } },
        { "NestedA", 100000, [](std::size_t n) { return Repeat("<A HREF=\"#x\">x", n); } },
        { "NestedTables", 50,
            [](std::size_t n) {
                return Repeat("<TABLE BORDER><TR><TD>x", n) + Repeat("</TD></TR></TABLE>", n);
            } },
        { "DeepTables", 100000, [](std::size_t n) { return Repeat("<TABLE><TR><TD>x", n); } },
        { "TableRows", 100000,
            [](std::size_t n) { return "<TABLE BORDER>" + Repeat("<TR><TD>x", n) + "</TABLE>"; } },
        { "ManyBR", 1000000, [](std::size_t n) { return Repeat("<BR>", n); } },
        { "LongWord", 10 * 1024 * 1024, [](std::size_t n) { return std::string(n, 'w'); } },
        { "LongParagraph", 10 * 1024 * 1024,
            [](std::size_t n) { return "<P>" + Repeat("word ", n / 5); } },
        { "ManyAttributes", 1000000,
            [](std::size_t n) { return "<IMG SRC=x" + Repeat(" WIDTH=1", n) + ">"; } },
        { "ManyAnchors", 100000,
            [](std::size_t n) {
                std::string page;
                for (std::size_t i = 0; i < n; ++i) {
                    page
                        += "<A NAME=\"a" + std::to_string(i) + "\">" + std::to_string(i) + "</A>\n";
                }
                return page;
            } },
        // Byte 26 ends a page, so it comes last, after the 255 others in turn.
        { "EveryByte", 256,
            [](std::size_t n) {
                std::string page(n, '\x1A');
                for (std::size_t i = 0; i + 1 < n; ++i) {
                    page[i] = static_cast<char>((27 + i % 255) % 256);
                }
                return page;
            } },
        { "OnlyLessThan", 1024 * 1024, [](std::size_t n) { return std::string(n, '<'); } },
        { "OpenComment", 1024 * 1024,
            [](std::size_t n) { return "<!--" + std::string(n, '-') + " x"; },
            "Open Comment at End of HTML File" },
        // Random bytes in each kind of decoder: ours and those of the converter.
        { "RandomUtf8", 1024 * 1024,
            [](std::size_t n) { return RandomBytes("<meta charset=utf-8>", n); } },
        { "RandomUtf16LE", 1024 * 1024, [](std::size_t n) { return RandomBytes("\xFF\xFE", n); } },
        { "RandomUtf16BE", 1024 * 1024, [](std::size_t n) { return RandomBytes("\xFE\xFF", n); } },
        { "RandomWindows1252", 1024 * 1024,
            [](std::size_t n) { return RandomBytes("<meta charset=windows-1252>", n); } },
        { "RandomShiftJis", 256 * 1024,
            [](std::size_t n) { return RandomBytes("<meta charset=shift_jis>", n); } },
        { "RandomEucJp", 256 * 1024,
            [](std::size_t n) { return RandomBytes("<meta charset=euc-jp>", n); } },
        { "RandomIso2022Jp", 256 * 1024,
            [](std::size_t n) { return RandomBytes("<meta charset=iso-2022-jp>", n); } },
        { "RandomGb18030", 256 * 1024,
            [](std::size_t n) { return RandomBytes("<meta charset=gb18030>", n); } },
        { "RandomBig5", 256 * 1024,
            [](std::size_t n) { return RandomBytes("<meta charset=big5>", n); } },
        { "RandomEucKr", 256 * 1024,
            [](std::size_t n) { return RandomBytes("<meta charset=euc-kr>", n); } },
        { "RandomKoi8R", 256 * 1024,
            [](std::size_t n) { return RandomBytes("<meta charset=koi8-r>", n); } },
        // An encoding named that nothing here decodes: read as Windows-1252.
        { "UndecodableMeta", 1024 * 1024,
            [](std::size_t n) { return RandomBytes("<meta charset=iso-2022-kr>", n); } },
        { "BomAndNothing", 3, [](std::size_t) { return std::string("\xEF\xBB\xBF"); } },
        // Cut sequences, stray continuation bytes and bytes no UTF-8 holds.
        { "InvalidUtf8", 10 * 1024 * 1024,
            [](std::size_t n) {
                return "<meta charset=utf-8>"
                    + Repeat("\xE2\x82 \xF0\x9F\x98\x80\x80\xFF\xC0\xAF", n / 12);
            } },
        { "LongReferences", 1024 * 1024,
            [](std::size_t n) {
                return Repeat("&#" + std::string(97, '0') + "233;&#x" + std::string(100, '9')
                        + "; &#" + std::string(100, '1') + " ",
                    n / 310);
            } },
        { "EveryCodePoint", 0x110000, EveryCodePoint },
    };
    return kinds;
}

// What a document holds, counted through every table cell and caption.
struct TDocumentSize {
    std::size_t Blocks = 0;
    std::size_t TextBytes = 0;
    std::size_t Runs = 0;
    std::size_t Images = 0;
    std::size_t Lines = 0;
    std::size_t Cells = 0;

    void Add(const TCell& cell)
    {
        for (const auto& block : cell) {
            ++Blocks;
            if (const auto* section = dynamic_cast<const TSection*>(block.get())) {
                TextBytes += static_cast<std::size_t>(section->TextLen);
                Runs += static_cast<std::size_t>(section->FontRuns->Count());
                Images += static_cast<std::size_t>(section->ImageObjs->Count());
                Lines += static_cast<std::size_t>(section->LineList.Count());
            } else if (const auto* table = dynamic_cast<const ThtmlTable*>(block.get())) {
                Add(table->CaptionCell.Blocks);
                for (const auto& row : table->RowList) {
                    for (const auto& item : *row) {
                        ++Cells;
                        Add(item->Blocks);
                    }
                }
            }
        }
    }

    std::size_t Total() const { return Blocks + TextBytes + Runs + Images + Lines + Cells; }
};

class TCountingSink : public TMessageSink {
public:
    TModalResult Show(const std::string&, TMsgDlgType, TMsgDlgButtons) override
    {
        ++Shown;
        return TModalResult::mrOk;
    }
    int Shown = 0;
};

// A page read with the browser window's viewer defaults and no pictures,
// measured and drawn with the test metrics. Message boxes are counted.
class TPathologicalPage : public TDocumentOwner {
public:
    TPathologicalPage()
        : Document(this)
        , FPreviousSink(SetMessageSink(&Messages))
    {
        Document.SetFonts("Times New Roman", 12, clBtnText, clBlue, clBtnFace);
        Document.ShowImages = true;
        Document.OnBitmapRequest = [](TDocumentOwner*, const std::string&, TBitmap&) {};
    }
    ~TPathologicalPage() override { SetMessageSink(FPreviousSink); }
    TPathologicalPage(const TPathologicalPage&) = delete;
    TPathologicalPage& operator=(const TPathologicalPage&) = delete;

    std::string LinkTargetFile(const std::string& name) override { return name; }

    // Reads, lays out at the viewer's width, paints the whole height and a
    // screenful at its end, asks for links down the page and prints it. A
    // reading error is kept in Error.
    void Show(std::string_view html)
    {
        try {
            ReadHtmlFromBuffer(Document, Anchors, html, Page);
        } catch (const Exception& error) {
            Error = error.Message;
        }
        int16_t scrollWidth = 0;
        Height = Document.Layout(Canvas, 0, 600, scrollWidth);
        Document.Paint(Canvas, { 10, 0, 600, Height }, 1000, 10, 0);
        EndOps = Canvas.Ops.size();
        Document.Paint(Canvas, { 10, Height - 600, 600, Height }, 1000, 10, 0);
        EndOps = Canvas.Ops.size() - EndOps;
        std::string url;
        for (int32_t y = 0; y < Height; y += Height / 16 + 1) {
            Document.LinkAt(Canvas, 20, y, url);
        }
        Print();
    }

    // The print copy cut into pages of 1000 at text lines, as the viewer
    // cuts them, each page drawn on a canvas of its own.
    void Print()
    {
        TSectionList copy(Document);
        copy.Printing = true;
        copy.SetFonts(Document.FontName, Document.FontSize, clBlack, clBlack, clWhite);
        int16_t scrollWidth = 0;
        const TCoord height = copy.Layout(Canvas, 0, 600, scrollWidth);
        TCoord top = 0;
        bool more = height > 0;
        while (more) {
            TCoord bottom = top + 1000;
            TCoord lineTop = 0;
            int index = 0;
            more = copy.BlockAtLineTop(bottom, lineTop, index) != nullptr;
            copy.StopAtPageBottom = more && top < lineTop;
            if (copy.StopAtPageBottom) {
                bottom = lineTop;
            }
            TRecordingCanvas paper;
            copy.Paint(paper, { 10, top, 600, bottom }, 600, 10, 0);
            PrintedOps += paper.Ops.size();
            ++PrintedPages;
            top = bottom;
        }
    }

    TDocumentSize Size() const
    {
        TDocumentSize size;
        size.Add(Document);
        return size;
    }

    TTestScreenScope Screen;
    TCountingSink Messages;
    TRecordingCanvas Canvas;
    TSectionList Document;
    TAnchorList Anchors;
    TPageInfo Page;
    std::string Error;
    int32_t Height = 0;
    std::size_t EndOps = 0; // drawn by the screenful at the end
    int PrintedPages = 0;
    std::size_t PrintedOps = 0;

private:
    TMessageSink* FPreviousSink;
};
