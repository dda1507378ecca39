/*
 * Tells by the scheme whether a link belongs to the desktop, and turns a link into an address and
 * opens it.
 */
#include "app/WebLinks.h"

#include <QDesktopServices>
#include <QString>

#include <array>

bool IsWebLink(const std::string& link)
{
    static constexpr std::array<const char*, 4> Schemes = { "http", "https", "ftp", "mailto" };
    const std::size_t colon = link.find(':');
    // Without a colon there is no scheme, so it is no web link.
    if (colon == std::string::npos) {
        return false;
    }
    const QString scheme = QString::fromLatin1(link.data(), static_cast<qsizetype>(colon));
    for (const char* known : Schemes) {
        if (scheme.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QUrl WebLinkUrl(const std::string& link)
{
    // TolerantMode corrects common slips, such as a space within the address.
    return QUrl(QString::fromStdString(link).trimmed(), QUrl::TolerantMode);
}

void OpenWebLink(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}
