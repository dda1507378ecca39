/*
 * Filters a widget's drag and drop events, taking those that carry local files and leaving the
 * rest to the widget. Enter, move and drop pass the same file test; the callback runs on the drop
 * alone.
 */
#include "app/FileDrops.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace {

class TFileDropFilter : public QObject {
public:
    TFileDropFilter(TOpenDropped open, QObject* parent)
        : QObject(parent)
        , FOpen(std::move(open))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
            return QObject::eventFilter(watched, event);
        }
        // Qt's drag-enter and drag-move events derive from QDropEvent, so one cast serves all
        // three.
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files
            = drop->mimeData() ? DroppedFiles(*drop->mimeData()) : QStringList();
        if (files.isEmpty()) {
            return false;
        }
        drop->acceptProposedAction();
        if (type == QEvent::Drop) {
            FOpen(files);
        }
        return true;
    }

private:
    TOpenDropped FOpen;
};

} // namespace

void AcceptFileDrops(QWidget& widget, TOpenDropped open)
{
    widget.setAcceptDrops(true);
    // The widget owns the filter, so whatever the callback captures must last as long as the
    // widget.
    widget.installEventFilter(new TFileDropFilter(std::move(open), &widget));
}

QStringList DroppedFiles(const QMimeData& data)
{
    QStringList files;
    for (const QUrl& url : data.urls()) {
        // A path that no longer exists is not a folder and is still passed on.
        if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isDir()) {
            files.append(url.toLocalFile());
        }
    }
    return files;
}
