#pragma once

// Files dropped from a file manager: the local files among the dropped
// names are handed on to be opened; any other drop goes on to the widget.

#include <QStringList>

#include <functional>

class QMimeData;
class QWidget;

using TOpenDropped = std::function<void(const QStringList& fileNames)>;

void AcceptFileDrops(QWidget& widget, TOpenDropped open);

// The local files named by a drop, in their order; folders are left out.
QStringList DroppedFiles(const QMimeData& data);
