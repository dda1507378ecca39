#pragma once

#include "viewer/FolderListings.h"

#include <string>

// How a file named by a link was found.
enum class TFileMatch {
    Missing,
    NoIndex, // a folder without index.html or index.htm
    Exact, // as a web server finds it
    CaseDiffers, // only by ignoring letter case, as the viewer finds it
};

struct TFoundFile {
    TFileMatch Match = TFileMatch::Missing;
    // The real full path when found, else the path looked for.
    std::string FileName;
};

// The site's files as a web server and the viewer find them. Each folder is
// read at most once, when a name in it is first looked up ignoring case, so a
// check of a site is linear in its size.
class TSiteFiles {
public:
    // The file of a full path: as written, then by the viewer's rule that
    // writes ".html" as ".htm"; a folder, or a path ending in "/", means its
    // index.html or index.htm. Only when none of those exists, the same
    // ignoring letter case.
    TFoundFile Find(const std::string& path);

private:
    // The path with each of its names that does not exist replaced by the
    // entry that matches it ignoring case; empty when some name matches none.
    std::string ResolveCase(const std::string& path);
    TFoundFile FindAs(const std::string& path, bool folder, TFileMatch match);

    TFolderListings FFolders;
};
