#pragma once

#include "viewer/FolderListings.h"

#include <optional>
#include <string>

// What pressing a link does in the browser window, found by the same rules:
// the window plays sounds and starts programs itself, the viewer follows
// links to ".htm" pages and anchors, and everything else is left alone.
enum class TLinkKind {
    Internet, // a scheme other than FILE:, never fetched
    Page, // an ".htm" page, or an anchor of the page itself
    Sound, // ".WAV"
    Program, // ".EXE", with its arguments after the first blank
    File, // any other file, which neither of them opens
};

struct TLinkTarget {
    TLinkKind Kind = TLinkKind::File;
    // The native file the link reaches; for an anchor of the page itself, the
    // page. Empty for Internet links.
    std::string FileName;
    // The anchor name that the viewer looks up, in upper case; none when it
    // looks up none.
    std::optional<std::string> AnchorKey;
};

// The link as written on the page whose BASE HREF is baseHref and whose full
// file name is shownFile; folders are read through folders.
TLinkTarget ClassifyLink(const std::string& link, const std::string& baseHref,
    const std::string& shownFile, TFolderListings& folders);
