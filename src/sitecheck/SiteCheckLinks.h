#pragma once

#include "sitecheck/SiteCheckFiles.h"

#include <optional>
#include <string>
#include <string_view>

// What pressing a link does in the browser window, found by the same rules:
// the window plays sounds and starts programs itself, the viewer follows
// links to pages and anchors, and everything else is left alone.
enum class TLinkKind {
    Internet, // a scheme other than FILE:, never fetched
    Page, // an ".htm" or ".html" page, a folder's index, or an anchor of the page itself
    Sound, // ".WAV"
    Program, // ".EXE", with its arguments after the first blank
    File, // any other file, which neither of them opens
};

struct TLinkTarget {
    TLinkKind Kind = TLinkKind::File;
    // The native file the link reaches, in its real letter case; for an anchor
    // of the page itself, the page. Empty for Internet links.
    std::string FileName;
    TFileMatch Match = TFileMatch::Missing;
    // The anchor name that the viewer looks up, in upper case; none when it
    // looks up none.
    std::optional<std::string> AnchorKey;
};

// A link that begins with a scheme other than "file:", as a browser reads it:
// a letter, then letters, digits, "+", "-" or ".", then ":"; one letter is a
// drive. Unlike the browser window's test, a "FILE:" later in the link (in a
// query, say) does not make it local.
bool IsInternetLink(std::string_view link);

// The text with each "%" and two hexadecimal digits replaced by that byte;
// any other "%" stays.
std::string DecodeEscapes(std::string_view text);

// The full path that a local link or picture name reaches, as a web server
// takes it: the "#" and "?" parts dropped, escapes decoded, "\" read as "/",
// a file URL or a drive letter standing for the root, a relative name placed
// after the BASE HREF or the folder of the page (shownFile). None when the
// name or the BASE is an Internet address.
std::optional<std::string> LocalPath(
    const std::string& name, const std::string& baseHref, const std::string& shownFile);

// The link as written on the page whose BASE HREF is baseHref and whose full
// file name is shownFile, with its file looked up in files.
TLinkTarget ClassifyLink(const std::string& link, const std::string& baseHref,
    const std::string& shownFile, TSiteFiles& files);
