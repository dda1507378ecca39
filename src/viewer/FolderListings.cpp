/*
 * Finds directory entries by lower-cased name, reading a folder at its first lookup and keeping
 * the result. FindIgnoringCase asks Listing for the folder's map and returns a reference into it,
 * which Clear makes invalid.
 */
#include "viewer/FolderListings.h"

#include "surface/AsciiCase.h"

#include <system_error>

namespace fs = std::filesystem;

const std::string& TFolderListings::FindIgnoringCase(
    const fs::path& folder, const std::string& name)
{
    // Static because a reference to it is returned.
    static const std::string none;
    const TListing& listing = Listing(folder);
    const auto found = listing.find(AsciiLowerCase(name));
    return found == listing.end() ? none : found->second;
}

const TFolderListings::TListing& TFolderListings::Listing(const fs::path& folder)
{
    const fs::path read = folder.empty() ? fs::path(".") : folder;
    // The entry is made before the folder is read, so an unreadable folder is remembered as empty
    // and not tried again.
    const auto [place, added] = FFolders.try_emplace(read.string());
    if (!added) {
        return place->second;
    }
    TListing& listing = place->second;
    std::error_code error;
    for (fs::directory_iterator it(read, error), end; !error && it != end; it.increment(error)) {
        std::string entry = it->path().filename().string();
        auto [known, fresh] = listing.try_emplace(AsciiLowerCase(entry), entry);
        // "README" and "Readme" share the key "readme"; "README" sorts first and is kept.
        if (!fresh && entry < known->second) {
            known->second = std::move(entry);
        }
    }
    return listing;
}
