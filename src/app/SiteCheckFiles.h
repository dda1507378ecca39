#pragma once

#include <string>
#include <unordered_map>
#include <vector>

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
// listed at most once, when a name is first looked up ignoring case, so a
// check of a site is linear in its size.
class TSiteFiles {
public:
    // The file of a full path: as written, then by the viewer's rule that
    // writes ".html" as ".htm"; a folder, or a path ending in "/", means its
    // index.html or index.htm. Only when none of those exists, the same
    // ignoring letter case.
    TFoundFile Find(const std::string& path);

private:
    // The folder's entries by their lower-case names, each list sorted.
    using TListing = std::unordered_map<std::string, std::vector<std::string>>;

    const TListing& Listing(const std::string& folder);
    // The path with each of its names replaced by an entry that matches it
    // ignoring case (the one in the same case when there is one, else the
    // first in sorted order); empty when some name matches none.
    std::string ResolveCase(const std::string& path);
    TFoundFile FindAs(const std::string& path, bool folder, TFileMatch match);

    std::unordered_map<std::string, TListing> FListings;
};
