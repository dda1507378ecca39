#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

// Folders read once each, for finding names that differ in letter case: one
// object serves one site check or one load of a page, so that every link that
// needs the search costs a lookup instead of a reading of its folder. Entries
// made or removed after a folder was read are not seen until Clear.
class TFolderListings {
public:
    // The entry of folder (the current folder when empty) whose name equals
    // name ignoring case; the first in sorted order when several do, so the
    // answer does not depend on the folder's order. Empty when none does or
    // the folder cannot be read.
    const std::string& FindIgnoringCase(
        const std::filesystem::path& folder, const std::string& name);
    // Forgets every listing.
    void Clear() { FFolders.clear(); }

private:
    // Lower-cased name to entry, for each folder read.
    using TListing = std::unordered_map<std::string, std::string>;
    const TListing& Listing(const std::filesystem::path& folder);

    std::unordered_map<std::string, TListing> FFolders;
};
