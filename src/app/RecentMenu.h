#pragma once

#include <QString>

#include <functional>

class QAction;
class QMenu;

// Adds "Recent &Files" to a File menu before the item before: the files last
// opened or saved, newest first, each opened by open when chosen. The list is
// read each time the File menu opens, so every window shows the same one; it
// is disabled while empty.
QMenu* AddRecentFilesMenu(
    QMenu& fileMenu, QAction* before, std::function<void(const QString& fileName)> open);
