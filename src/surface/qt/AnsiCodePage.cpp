/*
 * Turns Windows-1252 bytes into Unicode, each byte becoming one UTF-16 unit, so that positions in
 * both texts agree.
 */
#include "surface/qt/AnsiCodePage.h"

#include "surface/Windows1252.h"

char16_t AnsiToUnicode(unsigned char byte)
{
    return Windows1252ToUnicode(byte);
}

QString AnsiToQString(std::string_view text)
{
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (const char c : text) {
        result.append(QChar(AnsiToUnicode(static_cast<unsigned char>(c))));
    }
    return result;
}
