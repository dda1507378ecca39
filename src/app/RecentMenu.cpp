/*
 * Rebuilds the submenu's items from the stored list each time the File menu is about to show, so
 * no list is kept here between openings.
 */
#include "app/RecentMenu.h"

#include "app/Settings.h"

#include <QMenu>

namespace {

void FillRecentFilesMenu(QMenu& recent, const std::function<void(const QString& fileName)>& open)
{
    recent.clear();
    const QStringList files = Settings::RecentFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString file = files[i];
        // A "&" of a file name is text, not the item's accelerator.
        recent.addAction(QString("&%1 %2").arg(i + 1).arg(QString(file).replace('&', "&&")),
            &recent, [open, file] { open(file); });
    }
    recent.setEnabled(!files.isEmpty());
}

} // namespace

QMenu* AddRecentFilesMenu(
    QMenu& fileMenu, QAction* before, std::function<void(const QString& fileName)> open)
{
    auto* recent = new QMenu("Recent &Files", &fileMenu);
    fileMenu.insertMenu(before, recent);
    // The submenu is the connection's context object, so the connection ends with it and the
    // captured pointer is not used afterwards.
    QObject::connect(&fileMenu, &QMenu::aboutToShow, recent,
        [recent, open = std::move(open)] { FillRecentFilesMenu(*recent, open); });
    // Stays disabled until the first fill has read the list.
    recent->setEnabled(false);
    return recent;
}
