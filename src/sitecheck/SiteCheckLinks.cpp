#include "sitecheck/SiteCheckLinks.h"

#include "surface/AsciiCase.h"
#include "surface/BoundedString.h"
#include "surface/HexDigit.h"
#include "viewer/LinkNames.h"
#include "viewer/LocalFiles.h"

namespace {

// The viewer cuts the anchor of a file name it opens to this length.
constexpr std::size_t MaxAnchorName = 80;

// How ScrollToAnchor turns a name into its key: one leading "#" goes; an
// empty name is not looked up.
std::optional<std::string> AnchorKeyOf(std::string_view name)
{
    if (name.empty()) {
        return std::nullopt;
    }
    if (name.front() == '#') {
        name.remove_prefix(1);
    }
    return AsciiUpperCase(name);
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && AsciiLowerCase(text.substr(0, start.size())) == start;
}

bool HasDriveLetter(std::string_view name)
{
    return name.size() >= 2 && (name[1] == ':' || name[1] == '|') && IsLetter(name[0]);
}

// The name with "#" and "?" parts gone, decoded, with "/" between folders; a
// file URL and a drive letter turned into a path from the root.
struct TWrittenPath {
    std::string Path;
    bool Absolute = false;
};

TWrittenPath WrittenPath(std::string_view name)
{
    name = name.substr(0, name.find('#'));
    name = name.substr(0, name.find('?'));
    std::string path = DecodeEscapes(name);
    ReplaceChar(path, '\\', '/');
    bool absolute = false;
    if (StartsWithIgnoringCase(path, "file:")) {
        path.erase(0, 5);
        const std::size_t slashes = path.find_first_not_of('/');
        path.erase(0, slashes == std::string::npos ? path.size() : slashes);
        absolute = true;
    }
    if (HasDriveLetter(path)) {
        path.erase(0, 2);
        absolute = true;
    }
    if (absolute && (path.empty() || path[0] != '/')) {
        path.insert(0, 1, '/');
    }
    return { std::move(path), absolute };
}

// Up to and including the last "/".
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A full path in normal form, keeping a final "/", which asks for a folder.
std::string NormalPath(const std::string& path)
{
    std::string normal = ExpandFileName(path);
    if (!path.empty() && path.back() == '/' && normal.back() != '/') {
        normal += '/';
    }
    return normal;
}

bool IsPageName(const std::string& name)
{
    const std::string extension = LinkExtension(name);
    return extension == ".HTM" || extension == ".HTML";
}

} // namespace

bool IsInternetLink(std::string_view link)
{
    const std::size_t colon = link.find(':');
    if (colon == std::string_view::npos || colon < 2 || !IsLetter(link[0])) {
        return false;
    }
    for (const char c : link.substr(0, colon)) {
        if (!IsLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return AsciiLowerCase(link.substr(0, colon)) != "file";
}

std::string DecodeEscapes(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0
            && HexDigitValue(text[i + 2]) >= 0) {
            result
                += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::optional<std::string> LocalPath(
    const std::string& name, const std::string& baseHref, const std::string& shownFile)
{
    if (IsInternetLink(name)) {
        return std::nullopt;
    }
    TWrittenPath written = WrittenPath(name);
    if (written.Absolute || AsciiLowerCase(baseHref) == "dospath") {
        return NormalPath(written.Path);
    }
    if (!baseHref.empty()) {
        // The BASE names a folder, or a file whose folder counts.
        const std::optional<std::string> base = LocalPath(baseHref, {}, shownFile);
        if (!base) {
            return std::nullopt;
        }
        return NormalPath(FolderOf(*base) + written.Path);
    }
    return NormalPath(FolderOf(shownFile) + written.Path);
}

TLinkTarget ClassifyLink(const std::string& link, const std::string& baseHref,
    const std::string& shownFile, TSiteFiles& files)
{
    if (IsInternetLink(link)) {
        return { TLinkKind::Internet, {}, TFileMatch::Missing, std::nullopt };
    }
    // The browser window takes sounds and programs first; a blank starts the
    // program's arguments.
    const std::string command = link.substr(0, link.find(' '));
    const std::string commandExtension
        = LinkExtension(LinkTargetDosName(command, baseHref, shownFile));
    if (commandExtension == ".WAV" || commandExtension == ".EXE") {
        const std::optional<std::string> path = LocalPath(command, baseHref, shownFile);
        if (!path) {
            return { TLinkKind::Internet, {}, TFileMatch::Missing, std::nullopt };
        }
        const TFoundFile found = files.Find(*path);
        return { commandExtension == ".WAV" ? TLinkKind::Sound : TLinkKind::Program, found.FileName,
            found.Match, std::nullopt };
    }
    const std::size_t hash = link.find('#');
    const std::string target = link.substr(0, hash);
    const std::string anchor = hash == std::string::npos ? std::string() : link.substr(hash);
    const std::optional<std::string> path = LocalPath(target, baseHref, shownFile);
    if (!path) {
        return { TLinkKind::Internet, {}, TFileMatch::Missing, std::nullopt };
    }
    if (target.substr(0, target.find('?')).empty()) {
        // Only an anchor: the page itself scrolls, with the "#" and all.
        return { TLinkKind::Page, shownFile, TFileMatch::Exact, AnchorKeyOf(anchor) };
    }
    const TFoundFile found = files.Find(*path);
    const bool page = found.Match == TFileMatch::NoIndex
        || IsPageName(found.Match == TFileMatch::Missing ? *path : found.FileName);
    if (!page) {
        return { TLinkKind::File, found.FileName, found.Match, std::nullopt };
    }
    if (found.FileName == shownFile) {
        return { TLinkKind::Page, found.FileName, found.Match, AnchorKeyOf(anchor) };
    }
    // Another page opens with the name after the "#".
    const std::string_view name
        = anchor.empty() ? std::string_view() : std::string_view(anchor).substr(1);
    return { TLinkKind::Page, found.FileName, found.Match,
        AnchorKeyOf(Bounded(name, MaxAnchorName)) };
}
