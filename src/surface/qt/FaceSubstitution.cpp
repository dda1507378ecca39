/*
 * Maps a face name to a family and style hint, and builds a pixel-sized QFont from that choice.
 */
#include "surface/qt/FaceSubstitution.h"

#include "surface/qt/AnsiCodePage.h"

TFaceChoice SubstituteFace(std::string_view faceName)
{
    // Trimmed before the tests, so a name of blanks alone counts as empty and gets the sans face.
    const QString name = AnsiToQString(faceName).trimmed();
    // An empty face is the platform's default, the system face.
    if (name.isEmpty() || name.compare("MS Sans Serif", Qt::CaseInsensitive) == 0
        || name.compare("System", Qt::CaseInsensitive) == 0) {
        return { "Liberation Sans", QFont::SansSerif };
    }
    if (name.compare("Fixedsys", Qt::CaseInsensitive) == 0) {
        return { "DejaVu Sans Mono", QFont::TypeWriter };
    }
    return { name, QFont::AnyStyle };
}

QFont PixelFont(std::string_view faceName, int pixels)
{
    const TFaceChoice choice = SubstituteFace(faceName);
    QFont font(choice.Family);
    font.setStyleHint(choice.Hint);
    font.setPixelSize(pixels);
    return font;
}
