/*
 * Makes a Qt cursor from the shared hand picture, checking at each call whether that picture
 * exists yet.
 */
#include "viewer/LinkCursor.h"

#include "images/Resources.h"
#include "surface/qt/QtBitmap.h"

#include <QPixmap>

QCursor LinkCursorShape()
{
    const TCursorImage& cursor = LinkCursor();
    if (cursor.Image.Empty()) {
        return QCursor(Qt::PointingHandCursor);
    }
    return QCursor(QPixmap::fromImage(ToQImage(cursor.Image)), cursor.HotSpot.X, cursor.HotSpot.Y);
}
