/*
 * Turns a file's bytes into editor lines and back without disturbing lines that were not edited.
 * Both forms of DecodePage settle the encoding and hand over to Split, which records for each memo
 * line where its bytes lie; LoadPageLines then hangs these origins on the document's blocks.
 * EncodePage decodes the original bytes again and copies them where the text still agrees,
 * encoding the rest. The blocks share one buffer of the file's bytes, so origins and buffer must
 * stay together. The remaining functions convert text for other uses and need no loaded page.
 */
#include "app/PageCodec.h"

#include "reader/TextDecoder.h"
#include "reader/TextEncoder.h"

#include <QTextBlock>
#include <QTextDocument>

#include <array>

namespace {

// Indexed by the value of TLineEnd, so the order has to follow that enum.
constexpr std::u16string_view LineEndText[3] = { u"\n", u"\r\n", u"\r" };

// The characters besides CR and LF that the memo breaks a line at.
constexpr bool IsMemoBreak(char16_t c)
{
    // These have to be the characters at which QTextDocument itself starts a new block. With a
    // different set, LoadPageLines would pair origins with the wrong blocks.
    return c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

// A memo line's origin, kept with its block; the block's state belongs to
// the memo's colouring.
class TLineData : public QTextBlockUserData {
public:
    TLineData(const TLineOrigin& origin, std::shared_ptr<const std::string> bytes)
        : Origin(origin)
        , Bytes(std::move(bytes))
    {
    }

    TLineOrigin Origin;
    // Shared by the blocks of a page, so the bytes live on after the TPageLines is gone, as long
    // as one line refers to them.
    std::shared_ptr<const std::string> Bytes;
};

const TLineData* DataOf(const QTextBlock& block)
{
    // The cast is unchecked, so nothing but TLineData may be set as user data on these blocks. A
    // block that was given none, such as a newly typed line, yields null.
    return static_cast<const TLineData*>(block.userData());
}

std::u16string_view TextOf(const QString& text)
{
    // The view points into the string and must not outlive it; a temporary will do only within the
    // same expression.
    return { reinterpret_cast<const char16_t*>(text.utf16()),
        static_cast<std::size_t>(text.size()) };
}

// The unit in which line ends are found: a byte, or a UTF-16 unit.
struct TUnits {
    const uint8_t* Data;
    std::size_t Size;
    int Width;
    bool BigEndian;

    // An odd last byte of UTF-16 is not counted: 7 bytes make 3 units. Split adds that byte to the
    // last line.
    std::size_t Count() const { return Size / static_cast<std::size_t>(Width); }
    char16_t At(std::size_t i) const
    {
        // Wide text has to be compared by unit, not by byte: U+010A in little-endian order begins
        // with the byte 0x0A but is no line end.
        if (Width == 1) {
            return Data[i];
        }
        const uint8_t first = Data[2 * i];
        const uint8_t second = Data[2 * i + 1];
        return BigEndian ? static_cast<char16_t>(first << 8 | second)
                         : static_cast<char16_t>(second << 8 | first);
    }
};

// The file line's memo lines from block on, while each still holds its part
// of the line: the last of them, or an invalid block when one changed.
QTextBlock WholeLineEnd(QTextBlock block, std::u16string& joined)
{
    // The first block must carry data; EncodePage checks that before it calls.
    const TLineData* first = DataOf(block);
    joined.clear();
    for (QTextBlock part = block; part.isValid(); part = part.next()) {
        const TLineData* data = DataOf(part);
        // Parts of one file line share the buffer and the start, and only the first is marked
        // FirstOfLine. A block that was inserted, removed or moved breaks this run, and the line
        // no longer counts as whole.
        if (!data || data->Bytes != first->Bytes || data->Origin.Start != first->Origin.Start
            || (part != block && data->Origin.FirstOfLine)) {
            return {};
        }
        joined += TextOf(part.text());
        if (data->Origin.Joiner == 0) {
            return part;
        }
        joined += data->Origin.Joiner;
    }
    // The document ended although the last part still announced a joiner, so the rest of the line
    // is missing.
    return {};
}

TPageLines Split(std::string bytes, TEncoding encoding, std::size_t bomLength)
{
    TPageLines page;
    page.Form.Encoding = encoding;
    // The mark is copied out before the bytes are moved into the shared buffer on the next line.
    page.Form.Bom = bytes.substr(0, bomLength);
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    page.Bytes = shared;
    const std::string& all = *shared;
    const bool wide = encoding == TEncoding::Utf16LE || encoding == TEncoding::Utf16BE;
    const std::size_t width = wide ? 2 : 1;
    const TUnits units { reinterpret_cast<const uint8_t*>(all.data()) + bomLength,
        all.size() - bomLength, static_cast<int>(width), encoding == TEncoding::Utf16BE };

    page.Text.reserve(static_cast<qsizetype>(units.Count()));
    TTextDecoder decoder(encoding);
    std::u16string decoded;
    std::size_t lineCount = 0;
    const auto addLine = [&](std::size_t start, std::size_t length, TLineEnd end) {
        TLineOrigin origin { start, length, end, 0, true };
        decoded.resize(TTextDecoder::MaxDecodedLength(length));
        const auto* data = reinterpret_cast<const uint8_t*>(all.data()) + start;
        char16_t* stop = decoder.Decode(data, length, decoded.data());
        // The decoder is finished at each line, and EncodePage does the same, so its comparison
        // sees the same text even where a line holds a broken sequence.
        stop = decoder.Finish(stop);
        const std::u16string_view text(
            decoded.data(), static_cast<std::size_t>(stop - decoded.data()));
        // One memo line per part between the memo's own breaks.
        for (const char16_t c : text) {
            // A line "a", U+2029, "b" gives two origins with the same start, length and end: the
            // first with U+2029 as joiner, the second with 0 and not marked as first.
            if (IsMemoBreak(c)) {
                origin.Joiner = c;
                page.Lines.push_back(origin);
                origin.FirstOfLine = false;
            }
        }
        origin.Joiner = 0;
        page.Lines.push_back(origin);
        // Lines are counted because an empty Text does not tell whether an empty first line has
        // been added already.
        if (lineCount++ > 0) {
            page.Text.append(QChar('\n'));
        }
        page.Text.append(
            reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
    };

    const std::size_t count = units.Count();
    std::size_t lineStart = 0;
    bool sawLineEnd = false;
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t c = units.At(i);
        if (c != '\r' && c != '\n') {
            continue;
        }
        TLineEnd end = TLineEnd::Lf;
        std::size_t next = i + 1;
        if (c == '\r') {
            const bool pair = next < count && units.At(next) == '\n';
            end = pair ? TLineEnd::CrLf : TLineEnd::Cr;
            next += pair ? 1 : 0;
        }
        if (!sawLineEnd) {
            page.Form.Usual = end;
            sawLineEnd = true;
        }
        // Units are counted after the byte-order mark, origins from the start of the file, hence
        // the added bomLength.
        addLine(bomLength + lineStart * width, (i - lineStart) * width, end);
        lineStart = next;
        // For "a", CR, LF, "b" the CR at 1 finds its LF at 2, so the next line starts at 3; i
        // becomes 2 and the loop's step takes it to 3. The LF is not seen again as an end of its
        // own.
        i = next - 1;
    }
    // The last line, with the cut unit of UTF-16 if there is one.
    const std::size_t lastStart = bomLength + lineStart * width;
    // It has no line end in the file and takes the usual one in case a line is added after it. An
    // empty file, or one ending in a line end, gets an empty last line here.
    addLine(lastStart, all.size() - lastStart, page.Form.Usual);
    return page;
}

} // namespace

TPageLines DecodePage(std::string bytes)
{
    const TPageEncoding decided = DecidePageEncoding(bytes);
    return Split(std::move(bytes), decided.Encoding, decided.BomLength);
}

TPageLines DecodePage(std::string bytes, TEncoding encoding)
{
    const std::string_view bom = ByteOrderMark(encoding);
    const std::size_t bomLength = !bom.empty() && bytes.starts_with(bom) ? bom.size() : 0;
    return Split(std::move(bytes), encoding, bomLength);
}

void LoadPageLines(QTextDocument& document, const TPageLines& page)
{
    document.setPlainText(page.Text);
    QTextBlock block = document.firstBlock();
    for (const TLineOrigin& origin : page.Lines) {
        if (!block.isValid()) {
            break;
        }
        // The document takes over the data object and deletes it with its block.
        block.setUserData(new TLineData(origin, page.Bytes));
        block = block.next();
    }
}

std::string EncodePage(const QTextDocument& document, const TPageForm& form)
{
    std::string bytes = form.Bom;
    bytes.reserve(static_cast<std::size_t>(document.characterCount()));
    TTextEncoder encoder(form.Encoding);
    // Encoded once in the page's encoding, so CR LF takes four bytes in UTF-16.
    std::array<std::string, 3> lineEnds;
    for (std::size_t i = 0; i < lineEnds.size(); ++i) {
        encoder.Encode(LineEndText[i], lineEnds[i]);
    }
    const std::string& usualEnd = lineEnds[static_cast<std::size_t>(form.Usual)];
    TTextDecoder decoder(form.Encoding);
    std::u16string original;
    std::u16string joined;

    for (QTextBlock block = document.firstBlock(); block.isValid();) {
        const TLineData* data = DataOf(block);
        // A file line whose memo lines all still hold its text keeps its bytes.
        if (data && data->Origin.FirstOfLine) {
            const TLineOrigin& origin = data->Origin;
            const auto* start
                = reinterpret_cast<const uint8_t*>(data->Bytes->data()) + origin.Start;
            original.resize(TTextDecoder::MaxDecodedLength(origin.Length));
            char16_t* stop = decoder.Decode(start, origin.Length, original.data());
            original.resize(static_cast<std::size_t>(decoder.Finish(stop) - original.data()));
            const QTextBlock last = WholeLineEnd(block, joined);
            // Comparing text, not tracking edits, means that a line changed and then changed back
            // gets its old bytes again.
            if (last.isValid() && joined == original) {
                bytes.append(*data->Bytes, origin.Start, origin.Length);
                block = last.next();
                // An end is written only between blocks. A file that ended in a line end still
                // gets it back, because its empty last line follows.
                if (block.isValid()) {
                    bytes += lineEnds[static_cast<std::size_t>(DataOf(last)->Origin.End)];
                }
                continue;
            }
        }
        // Written anew: line separators inside it as the usual line end.
        const QString text = block.text();
        qsizetype from = 0;
        // The loop runs one past the text to write the tail. For "a", U+2028, "b" it writes "a"
        // and the usual end at 1, then "b" at 3 with no end.
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == QChar::LineSeparator) {
                encoder.Encode(TextOf(text).substr(static_cast<std::size_t>(from),
                                   static_cast<std::size_t>(i - from)),
                    bytes);
                if (i != text.size()) {
                    bytes += usualEnd;
                }
                from = i + 1;
            }
        }
        const QTextBlock next = block.next();
        if (next.isValid()) {
            // When one part of a split file line was edited, its parts come through here one by
            // one, and the joiner puts them back on one line. Other loaded lines keep their own
            // end; new ones take the usual.
            if (data && data->Origin.Joiner != 0) {
                encoder.Encode(std::u16string_view(&data->Origin.Joiner, 1), bytes);
            } else {
                bytes += data ? lineEnds[static_cast<std::size_t>(data->Origin.End)] : usualEnd;
            }
        }
        block = next;
    }
    return bytes;
}

std::string UnicodeToAnsi(const QString& text, TUnmappable unmappable)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    const std::u16string_view units = TextOf(text);
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00
            && units[i + 1] < 0xE000) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600, written as "&#128512;"
            // when references are asked for. Without the joining, each half would be looked up by
            // itself.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            bytes += '\n';
            continue;
        }
        const int byte = Windows1252ByteOf(c);
        if (byte >= 0) {
            bytes += static_cast<char>(byte);
        } else if (unmappable == TUnmappable::CharacterReference) {
            bytes += "&#" + std::to_string(static_cast<uint32_t>(c)) + ";";
        } else {
            bytes += '?';
        }
    }
    return bytes;
}

QString WithLineFeeds(QString rawText)
{
    // Works on its own copy, and one unit replaces one unit, so positions in the raw text still
    // hold in the result.
    rawText.replace(QChar::ParagraphSeparator, QChar('\n'));
    rawText.replace(QChar::LineSeparator, QChar('\n'));
    return rawText;
}

QString EncodingCaption(const TPageForm& form)
{
    const QString name = QString::fromLatin1(EncodingName(form.Encoding));
    // The mark in the form is the one EncodePage writes, so the caption tells how the page will be
    // saved.
    return form.Bom.empty() ? name : name + " with BOM";
}
