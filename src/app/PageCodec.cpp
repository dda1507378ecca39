#include "app/PageCodec.h"

#include "surface/qt/AnsiCodePage.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

constexpr char LineEndBytes[3][3] = { "\n", "\r\n", "\r" };

// A line's own line end, kept with its block; the block's state belongs to
// the memo's colouring.
class TLineEndData : public QTextBlockUserData {
public:
    explicit TLineEndData(TLineEnd end)
        : End(end)
    {
    }

    TLineEnd End;
};

void AppendCharacter(std::string& bytes, char32_t character, TUnmappable unmappable)
{
    const int byte = AnsiByteOf(character);
    if (byte >= 0) {
        bytes += static_cast<char>(byte);
    } else if (unmappable == TUnmappable::CharacterReference) {
        bytes += "&#" + std::to_string(static_cast<uint32_t>(character)) + ";";
    } else {
        bytes += '?';
    }
}

void AppendText(std::string& bytes, const QString& text, TUnmappable unmappable,
    const char* lineSeparator = "\n")
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            bytes += lineSeparator;
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            AppendCharacter(bytes, QChar::surrogateToUcs4(c, text[i + 1]), unmappable);
            ++i;
        } else {
            AppendCharacter(bytes, c.unicode(), unmappable);
        }
    }
}

} // namespace

int AnsiByteOf(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<int>(character);
    }
    for (int byte = 0x80; byte < 0xA0; ++byte) {
        if (AnsiToUnicode(static_cast<unsigned char>(byte)) == character) {
            return byte;
        }
    }
    return -1;
}

std::string UnicodeToAnsi(const QString& text, TUnmappable unmappable)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    AppendText(bytes, text, unmappable);
    return bytes;
}

TPageLines DecodePage(std::string_view bytes)
{
    TPageLines page;
    page.Text.reserve(static_cast<qsizetype>(bytes.size()));
    bool sawLineEnd = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            page.Text.append(QChar(AnsiToUnicode(static_cast<unsigned char>(c))));
            continue;
        }
        TLineEnd end = TLineEnd::Lf;
        if (c == '\r') {
            const bool pair = i + 1 < bytes.size() && bytes[i + 1] == '\n';
            end = pair ? TLineEnd::CrLf : TLineEnd::Cr;
            i += pair ? 1 : 0;
        }
        if (!sawLineEnd) {
            page.Usual = end;
            sawLineEnd = true;
        }
        page.Ends.push_back(end);
        page.Text.append(QChar('\n'));
    }
    return page;
}

void LoadPageLines(QTextDocument& document, const TPageLines& page)
{
    document.setPlainText(page.Text);
    QTextBlock block = document.firstBlock();
    for (const TLineEnd end : page.Ends) {
        block.setUserData(new TLineEndData(end));
        block = block.next();
    }
}

std::string EncodePage(const QTextDocument& document, TLineEnd usual)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(document.characterCount()));
    const char* usualEnd = LineEndBytes[static_cast<int>(usual)];
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        AppendText(bytes, block.text(), TUnmappable::CharacterReference, usualEnd);
        if (!block.next().isValid()) {
            break;
        }
        const auto* data = dynamic_cast<const TLineEndData*>(block.userData());
        bytes += data ? LineEndBytes[static_cast<int>(data->End)] : usualEnd;
    }
    return bytes;
}

QString WithLineFeeds(QString rawText)
{
    rawText.replace(QChar::ParagraphSeparator, QChar('\n'));
    rawText.replace(QChar::LineSeparator, QChar('\n'));
    return rawText;
}
