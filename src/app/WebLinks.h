#pragma once

#include <QUrl>

#include <functional>
#include <string>

// Hands an address to the desktop's own handler (a web browser, a mail
// program) and returns at once.
using TUrlProc = std::function<void(const QUrl& url)>;

// A link of a scheme that a browser hands on to the desktop: "http:",
// "https:", "ftp:" or "mailto:", in any case.
bool IsWebLink(const std::string& link);

// The link's address; its bytes are of the pages' code page.
QUrl WebLinkUrl(const std::string& link);

// QDesktopServices::openUrl.
void OpenWebLink(const QUrl& url);
