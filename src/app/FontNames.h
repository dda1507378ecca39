#pragma once

#include <QStringList>

#include <optional>
#include <string>

// The faces the font dialog offers, sorted ignoring case: the font families
// of the screen that a page can name in its code page, and the faces of the
// old screen that the backend stands in for ("MS Sans Serif", "System",
// "Fixedsys", "Times New Roman", "Courier New").
QStringList ScreenFontNames();

// A face name in the pages' code page; none when it holds a character that
// the code page lacks.
std::optional<std::string> FontNameToAnsi(const QString& name);
