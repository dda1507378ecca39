#pragma once

// What the windows remember between runs, in the desktop's configuration
// folder ("tessalyn/tessalyn.ini" below it). A value that is missing or
// cannot be read is ignored: the caller keeps its built-in default.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace Settings {

// The last files opened or saved, the newest first, at most RecentCount.
constexpr int RecentCount = 8;
QStringList RecentFiles();
// Puts the file (its absolute path) first, without repeating it.
void NoteRecentFile(const QString& fileName);

// A window's place and size under key; false when none was kept or it cannot
// be read, and the window is left as it is.
bool RestoreGeometry(QWidget& window, const QString& key);
void SaveGeometry(const QWidget& window, const QString& key);

std::optional<QString> Text(const QString& key);
std::optional<int> Number(const QString& key);
std::optional<bool> Switch(const QString& key);
void Put(const QString& key, const QString& value);
void Put(const QString& key, int value);
void Put(const QString& key, bool value);

} // namespace Settings
