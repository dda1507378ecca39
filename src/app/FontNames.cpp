#include "app/FontNames.h"

#include "surface/qt/AnsiCodePage.h"

#include <QFontDatabase>

#include <algorithm>

namespace {

constexpr const char* StandInFaces[]
    = { "MS Sans Serif", "System", "Fixedsys", "Times New Roman", "Courier New" };

std::optional<char> AnsiByteOf(QChar c)
{
    // When two bytes stand for one character, the lower wins.
    for (int byte = 0; byte < 256; ++byte) {
        if (AnsiToUnicode(static_cast<unsigned char>(byte)) == c.unicode()) {
            return static_cast<char>(byte);
        }
    }
    return std::nullopt;
}

bool LessIgnoringCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

std::optional<std::string> FontNameToAnsi(const QString& name)
{
    std::string bytes;
    for (const QChar c : name) {
        const std::optional<char> byte = AnsiByteOf(c);
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(*byte);
    }
    return bytes;
}

QStringList ScreenFontNames()
{
    QStringList names;
    for (const char* face : StandInFaces) {
        names.append(face);
    }
    for (const QString& family : QFontDatabase::families()) {
        if (FontNameToAnsi(family)) {
            names.append(family);
        }
    }
    std::sort(names.begin(), names.end(), LessIgnoringCase);
    const auto same
        = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    // unique drops only neighbours, so the sort must come first and follow the same case rule:
    // "system" beside "System" leaves one entry.
    names.erase(std::unique(names.begin(), names.end(), same), names.end());
    return names;
}
