#pragma once

#include <QFont>
#include <QString>

#include <string_view>

// The family asked of fontconfig for a face name of the pages and windows, and
// the kind of face to fall back on when it is not installed. The old screen
// faces "MS Sans Serif" and "System" become a sans face, "Fixedsys" a
// monospaced one; other names, "Times New Roman" and "Courier New" among them,
// are resolved by fontconfig itself.
struct TFaceChoice {
    QString Family;
    QFont::StyleHint Hint = QFont::AnyStyle;
};

TFaceChoice SubstituteFace(std::string_view faceName);

// A window font: the substituted face at a size in pixels.
QFont PixelFont(std::string_view faceName, int pixels);
