/*
 * Checks and completes native file names and separates a file name from its anchor. SplitAnchor
 * asks the disk through FileExists, so its result depends on the files present.
 */
#include "viewer/LocalFiles.h"

#include "surface/BoundedString.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr std::size_t MaxAnchorName = 80;

} // namespace

bool FileExists(const std::string& fileName)
{
    std::error_code error;
    // An error while asking, such as a folder that may not be entered, counts as no file.
    return !fileName.empty() && std::filesystem::is_regular_file(fileName, error);
}

std::string ExpandFileName(const std::string& fileName)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(fileName, error);
    if (error) {
        return fileName;
    }
    // The steps are resolved in the text alone: "/a/b/../c" becomes "/a/c" even if b is a link.
    return full.lexically_normal().string();
}

void SplitAnchor(const std::string& text, std::string& fileName, std::string& anchor)
{
    std::size_t split = text.find('#');
    if (split != std::string::npos && !FileExists(text.substr(0, split))) {
        // With a file "a#1.htm", the text "a#1.htm#top" fails at "a", then splits at the second
        // "#" into "a#1.htm" and "top".
        std::size_t hash = text.find('#', split + 1);
        while (hash != std::string::npos && !FileExists(text.substr(0, hash))) {
            hash = text.find('#', hash + 1);
        }
        if (hash != std::string::npos) {
            split = hash;
        } else if (FileExists(text)) {
            split = std::string::npos;
        }
    }
    // With split at npos, substr takes the whole text.
    fileName = text.substr(0, split);
    anchor = split == std::string::npos
        ? std::string()
        : Bounded(std::string_view(text).substr(split + 1), MaxAnchorName);
}
