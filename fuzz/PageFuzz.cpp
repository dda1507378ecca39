// Bytes as a page, on the viewer's and the printer's roads: read from a buffer
// and from a file (which must give the same document), laid out at two widths,
// painted, hit-tested over a grid, then printed from a copy page by page. A
// reading error is a normal end of reading: what was built goes on. The first
// byte picks how the rest is declared (a byte-order mark, a META or nothing),
// so that every decoder reads the bytes.

#include "BlockDump.h"
#include "document/SectionList.h"
#include "reader/HtmlReader.h"
#include "support/TestMetrics.h"
#include "surface/Exceptions.h"
#include "surface/MessageBox.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t MaxInput = 16 * 1024;

constexpr std::string_view Declarations[] = {
    "",
    "\xEF\xBB\xBF",
    "\xFF\xFE",
    "\xFE\xFF",
    "<meta charset=utf-8>",
    "<meta charset=windows-1252>",
    "<meta charset=shift_jis>",
    "<meta charset=euc-jp>",
    "<meta charset=iso-2022-jp>",
    "<meta charset=gb18030>",
    "<meta charset=big5>",
    "<meta charset=euc-kr>",
    "<meta charset=koi8-r>",
    "<meta charset=iso-8859-2>",
    "<meta charset=iso-2022-kr>",
};

class TSilentSink : public TMessageSink {
public:
    TModalResult Show(const std::string&, TMsgDlgType, TMsgDlgButtons) override
    {
        return TModalResult::mrOk;
    }
};

class TPlainOwner : public TDocumentOwner {
public:
    std::string LinkTargetFile(const std::string& name) override { return name; }
};

// Pictures without the file system: a name's length picks none or a small one.
void GivePicture(TDocumentOwner*, const std::string& src, TBitmap& bitmap)
{
    if (src.size() % 3 != 0) {
        bitmap
            = TBitmap(static_cast<int>(src.size() % 7) * 9, static_cast<int>(src.size() % 5) * 7);
    }
}

struct TReading {
    TPlainOwner Owner;
    TSectionList Document { &Owner };
    TAnchorList Anchors;
    TPageInfo Page;
    std::string Error;

    TReading()
    {
        Document.SetFonts("Times New Roman", 12, clBtnText, clBlue, clBtnFace);
        Document.ShowImages = true;
        Document.OnBitmapRequest = GivePicture;
    }

    template <typename TRead> void Read(TRead read)
    {
        try {
            read(*this);
        } catch (const Exception& error) {
            Error = error.Message;
        }
    }

    std::string Tree() const
    {
        std::ostringstream out;
        out << Error << '\n';
        DumpPageInfo(out, Document, Anchors, Page);
        DumpBlocks(out, Document, 0, TDumpKind::Tree);
        return out.str();
    }
};

std::string Blocks(const TCell& cell)
{
    std::ostringstream out;
    DumpBlocks(out, cell, 0, TDumpKind::Tree);
    return out.str();
}

// Paints the whole height and one screen band, then asks for links over a grid
// that reaches past every edge.
void ShowAt(TSectionList& document, int16_t width)
{
    TRecordingCanvas canvas;
    int16_t scrollWidth = 0;
    const int32_t height = document.Layout(canvas, 0, width, scrollWidth);
    document.Paint(canvas, { 10, 0, width, height }, 1000, 10, 0);
    document.Paint(canvas, { 10, height / 2, width, height / 2 + 400 }, 1000, 10, 0);
    std::string url;
    for (int32_t y = -8; y <= height + 8; y += std::max(1, height / 23)) {
        for (int x = -8; x <= width + 8; x += std::max(1, width / 11)) {
            document.LinkAt(canvas, x, y, url);
        }
    }
}

// The print copy with the printer's colours, cut into pages at text lines.
void Print(const TSectionList& document)
{
    TSectionList copy(document);
    if (const std::string blocks = Blocks(document); Blocks(copy) != blocks) {
        std::fprintf(stderr, "document:\n%s\ncopy:\n%s\n", blocks.c_str(), Blocks(copy).c_str());
        __builtin_trap();
    }
    copy.Printing = true;
    copy.SetFonts(document.FontName, document.FontSize, clBlack, clBlack, clWhite);
    TRecordingCanvas canvas;
    constexpr int16_t width = 604;
    constexpr int32_t pageHeight = 1000;
    int16_t scrollWidth = 0;
    copy.Layout(canvas, 0, width, scrollWidth);
    int32_t top = 0;
    for (int page = 0; page < 40; ++page) {
        int32_t bottom = top + pageHeight;
        int32_t lineTop = 0;
        int index = 0;
        const bool more = copy.BlockAtLineTop(bottom, lineTop, index) != nullptr;
        copy.StopAtPageBottom = more && top < lineTop;
        if (copy.StopAtPageBottom) {
            bottom = lineTop;
        }
        copy.Paint(canvas, { 10, top, width, bottom }, width, 10, 0);
        if (!more) {
            break;
        }
        top = bottom;
    }
}

struct TScratchFile {
    std::string Name = (std::filesystem::temp_directory_path()
        / ("tessalyn-pagefuzz-" + std::to_string(getpid()) + ".htm"))
                           .string();
    ~TScratchFile() { std::remove(Name.c_str()); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static TSilentSink sink;
    static TScratchFile scratch;
    if (size > MaxInput) {
        return -1;
    }
    SetMessageSink(&sink);
    TTestScreenScope screen;
    std::string page;
    if (size > 0) {
        page = Declarations[data[0] % std::size(Declarations)];
        page.append(reinterpret_cast<const char*>(data) + 1, size - 1);
    }
    const std::string_view bytes(page);

    TReading fromBuffer;
    fromBuffer.Read([&](TReading& r) { ReadHtmlFromBuffer(r.Document, r.Anchors, bytes, r.Page); });
    std::ofstream(scratch.Name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), bytes.size());
    TReading fromFile;
    fromFile.Read(
        [&](TReading& r) { ReadHtmlFromFile(r.Document, r.Anchors, scratch.Name, r.Page); });
    if (const std::string tree = fromBuffer.Tree(); tree != fromFile.Tree()) {
        std::fprintf(stderr, "buffer:\n%s\nfile:\n%s\n", tree.c_str(), fromFile.Tree().c_str());
        __builtin_trap();
    }

    ShowAt(fromBuffer.Document, 600);
    ShowAt(fromBuffer.Document, static_cast<int16_t>(size % 64));
    Print(fromBuffer.Document);
    SetMessageSink(nullptr);
    return 0;
}
