#include "sitecheck/SiteCheckFiles.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class TEntry { None, File, Folder };

// Only regular files count as files: a device or a FIFO is as good as missing.
TEntry EntryOf(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) {
        return TEntry::None;
    }
    if (fs::is_regular_file(status)) {
        return TEntry::File;
    }
    return fs::is_directory(status) ? TEntry::Folder : TEntry::None;
}

// The forms of a name in the order they are tried: as written, then with the
// first ".html" written ".htm", as the viewer's rule makes it.
std::vector<std::string> Forms(const std::string& path)
{
    std::vector<std::string> forms { path };
    const std::size_t slash = path.rfind('/');
    const std::size_t html = path.find(".html", slash == std::string::npos ? 0 : slash);
    if (html != std::string::npos) {
        forms.push_back(std::string(path).erase(html + 4, 1));
    }
    return forms;
}

constexpr const char* IndexNames[] = { "index.html", "index.htm" };

} // namespace

std::string TSiteFiles::ResolveCase(const std::string& path)
{
    std::string found = "/";
    std::size_t start = 1;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string name = path.substr(start, end - start);
        start = end + 1;
        if (name.empty()) {
            continue;
        }
        if (found.back() != '/') {
            found += '/';
        }
        std::error_code error;
        if (fs::exists(found + name, error)) {
            found += name;
            continue;
        }
        const std::string& match = FFolders.FindIgnoringCase(found, name);
        if (match.empty()) {
            return {};
        }
        found += match;
    }
    return found;
}

TFoundFile TSiteFiles::FindAs(const std::string& path, bool folder, TFileMatch match)
{
    const std::string real = match == TFileMatch::Exact ? path : ResolveCase(path);
    if (real.empty()) {
        return {};
    }
    const TEntry entry = EntryOf(real);
    if (entry == TEntry::File && !folder) {
        return { match, real };
    }
    if (entry != TEntry::Folder) {
        return {};
    }
    const std::string prefix = real.back() == '/' ? real : real + '/';
    for (const char* index : IndexNames) {
        TFoundFile found = FindAs(prefix + index, false, match);
        if (found.Match != TFileMatch::Missing) {
            return found;
        }
    }
    return { TFileMatch::NoIndex, real };
}

TFoundFile TSiteFiles::Find(const std::string& path)
{
    const bool folder = !path.empty() && path.back() == '/';
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    TFoundFile noIndex;
    for (const TFileMatch match : { TFileMatch::Exact, TFileMatch::CaseDiffers }) {
        for (const std::string& form : Forms(trimmed)) {
            TFoundFile found = FindAs(form, folder, match);
            if (found.Match == TFileMatch::NoIndex) {
                if (noIndex.Match == TFileMatch::Missing) {
                    noIndex = std::move(found);
                }
            } else if (found.Match != TFileMatch::Missing) {
                return found;
            }
        }
    }
    if (noIndex.Match == TFileMatch::NoIndex) {
        return noIndex;
    }
    return { TFileMatch::Missing, path };
}
