/*
 * Keeps values under string keys in one ini file. Each call opens its own QSettings, and one that
 * was written to saves its changes at the latest when it is destroyed. Numbers and switches are
 * stored as text and go through the QString form of Put, so Number and Switch read them back
 * through Text and its type check.
 */
#include "app/Settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QWidget>

namespace {

// The ini form on every desktop, so that tests can put it in a folder of theirs.
QSettings Store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "tessalyn", "tessalyn");
}

// The value when it is text: lists and other kinds are not read.
std::optional<QString> StoredText(const QSettings& store, const QString& key)
{
    const QVariant value = store.value(key);
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString();
}

} // namespace

namespace Settings {

QStringList RecentFiles()
{
    const QSettings store = Store();
    const QVariant value = store.value("Files/Recent");
    QStringList files;
    // One file is kept as text, several as a list.
    const QStringList stored = value.typeId() == QMetaType::QString
        ? QStringList { value.toString() }
        : value.toStringList();
    for (const QString& file : stored) {
        // Drops empty and repeated entries and stops at RecentCount, as the ini file may have been
        // edited by hand.
        if (!file.isEmpty() && !files.contains(file) && files.size() < RecentCount) {
            files.append(file);
        }
    }
    return files;
}

void NoteRecentFile(const QString& fileName)
{
    // The path is made absolute but links are not resolved, so a file reached by two names takes
    // two entries.
    const QString file = QFileInfo(fileName).absoluteFilePath();
    QStringList files = RecentFiles();
    files.removeAll(file);
    files.prepend(file);
    while (files.size() > RecentCount) {
        files.removeLast();
    }
    QSettings store = Store();
    store.setValue("Files/Recent", files);
}

bool RestoreGeometry(QWidget& window, const QString& key)
{
    const QSettings store = Store();
    const QVariant value = store.value(key);
    return value.typeId() == QMetaType::QByteArray && window.restoreGeometry(value.toByteArray());
}

void SaveGeometry(const QWidget& window, const QString& key)
{
    QSettings store = Store();
    store.setValue(key, window.saveGeometry());
}

std::optional<QString> Text(const QString& key)
{
    return StoredText(Store(), key);
}

std::optional<int> Number(const QString& key)
{
    const std::optional<QString> text = Text(key);
    bool read = false;
    // Missing text leaves read false, and toInt sets it false for text that is no int: "12" gives
    // 12, "12x" gives nothing.
    const int number = text ? text->toInt(&read) : 0;
    return read ? std::optional<int>(number) : std::nullopt;
}

std::optional<bool> Switch(const QString& key)
{
    const std::optional<QString> text = Text(key);
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    return std::nullopt;
}

void Put(const QString& key, const QString& value)
{
    QSettings store = Store();
    store.setValue(key, value);
}

void Put(const QString& key, int value)
{
    Put(key, QString::number(value));
}

void Put(const QString& key, bool value)
{
    // The QString must be explicit: a bare const char* converts to bool before it converts to
    // QString, so this overload would call itself without end.
    Put(key, QString(value ? "true" : "false"));
}

} // namespace Settings
