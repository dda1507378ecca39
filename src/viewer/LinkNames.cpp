/*
 * Turns the text of a link into a DOS-style name and then into a path on this file system.
 * LinkToFileName rewrites the text, LinkTargetDosName puts the base or the page's folder in front,
 * and NativeFileName drops the drive, turns the separators and corrects letter case against the
 * disk. LinkTargetFileName runs the whole chain. A TFolderListings passed through several calls
 * spares repeated folder reads.
 */
#include "viewer/LinkNames.h"

#include "surface/AsciiCase.h"
#include "surface/BoundedString.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The dot counts, so ".HTML" just fits.
constexpr std::size_t MaxExtension = 5;

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && AsciiLowerCase(a) == AsciiLowerCase(b);
}

void DeleteFirst(std::string& text, std::string_view what)
{
    const std::size_t at = text.find(what);
    if (at != std::string::npos) {
        text.erase(at, what.size());
    }
}

bool HasDrive(const std::string& name)
{
    return name.size() >= 2 && name[1] == ':';
}

// A name as the rule makes it, and whether it stands alone: it has a drive
// letter, or is a file URL of a root path ("file:///home/a/page.htm"), which
// the rule would otherwise leave without its leading "\".
struct TRuleName {
    std::string Name;
    bool Absolute = false;
};

TRuleName RuleName(std::string_view text)
{
    TRuleName result { LinkToFileName(text) };
    if (HasDrive(result.Name)) {
        result.Absolute = true;
    } else if (AsciiLowerCase(text).find("file:///") != std::string::npos) {
        if (result.Name.empty() || result.Name[0] != '\\') {
            result.Name.insert(0, 1, '\\');
        }
        result.Absolute = true;
    }
    return result;
}

// Everything up to and including the last separator.
std::string FolderOf(const std::string& fileName)
{
    const std::size_t at = fileName.find_last_of("\\:/");
    // The separator stays, so a name can be appended directly: "/home/a/x.htm" gives "/home/a/". A
    // bare file name gives an empty folder, which leaves the target relative to the current
    // folder.
    return at == std::string::npos ? std::string() : fileName.substr(0, at + 1);
}

bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

std::string ResolveCase(const std::string& path, TFolderListings& folders)
{
    const fs::path written(path);
    if (Exists(written)) {
        return path;
    }
    // Most often only the last name differs: one look at its folder.
    const fs::path folder = written.parent_path();
    // When the folder exists as written, only the last name can be wrong, so a failed search here
    // is final and the path is returned unchanged.
    if (written.has_filename() && !folder.empty() && Exists(folder)) {
        const std::string& match = folders.FindIgnoringCase(folder, written.filename().string());
        return match.empty() ? path : (folder / match).string();
    }
    // The folder itself is missing or misspelt: the path is rebuilt from its root, one name at a
    // time, each looked up in the corrected folder before it. For a relative path the root is
    // empty, and the search starts in the current folder.
    fs::path found = written.root_path();
    const fs::path relative = written.relative_path();
    auto part = relative.begin();
    const auto end = relative.end();
    for (; part != end; ++part) {
        const std::string name = part->string();
        // An empty name comes from a trailing separator; appending it keeps that separator.
        if (name.empty() || Exists(found / name)) {
            found /= name;
            continue;
        }
        const std::string& match = folders.FindIgnoringCase(found, name);
        if (match.empty()) {
            break;
        }
        found /= match;
    }
    // The rest of the name cannot exist; it stays as written.
    for (; part != end; ++part) {
        found /= *part;
    }
    return found.string();
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

std::string LinkExtension(const std::string& name)
{
    const std::size_t folder = name.find_last_of(":\\/");
    const std::size_t dot = name.rfind('.');
    // A dot before the last separator belongs to a folder: "a.b\page" has no extension.
    if (dot == std::string::npos || (folder != std::string::npos && dot < folder)) {
        return {};
    }
    return Bounded(AsciiUpperCase(name.substr(dot)), MaxExtension);
}

bool HasOtherScheme(const std::string& link)
{
    const std::size_t colon = link.find(':');
    return colon != std::string::npos && colon >= 2
        && AsciiUpperCase(link).find("FILE:") == std::string::npos;
}

void ReplaceChar(std::string& text, char from, char to)
{
    // Replacing a character by itself would never end.
    if (from == to) {
        return;
    }
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from)) {
        text[at] = to;
    }
}

std::string LinkToFileName(std::string_view text)
{
    std::string result(text);
    const std::size_t html = result.find(".html");
    // The "l" is the fifth character, at offset 4. The search is case-sensitive and runs before
    // the lower-casing below, so ".HTML" keeps its "L".
    if (html != std::string::npos) {
        result.erase(html + 4, 1);
    }
    if (result.find('/') != std::string::npos) {
        result = AsciiLowerCase(result);
        if (result.find("file:///") != std::string::npos) {
            DeleteFirst(result, "file:///");
        } else {
            DeleteFirst(result, "file://");
        }
        ReplaceChar(result, '|', ':');
        ReplaceChar(result, '/', '\\');
    }
    return result;
}

std::string LinkTargetDosName(
    const std::string& name, const std::string& baseHref, const std::string& shownFile)
{
    const TRuleName target = RuleName(name);
    if (target.Absolute || SameIgnoringCase(baseHref, "DosPath")) {
        return target.Name;
    }
    if (!baseHref.empty()) {
        // Joined with nothing in between: base "docs/" and name "a.htm" give "docs\a.htm".
        return RuleName(baseHref).Name + target.Name;
    }
    return FolderOf(shownFile) + target.Name;
}

std::string NativeFileName(const std::string& dosName)
{
    TFolderListings folders;
    return NativeFileName(dosName, folders);
}

std::string NativeFileName(const std::string& dosName, TFolderListings& folders)
{
    std::string path = dosName;
    if (HasDrive(path)) {
        // "c:\docs\a.htm" becomes "/docs/a.htm", and "c:a.htm" becomes "/a.htm": the added "\" is
        // turned by the replacement below.
        path.erase(0, 2);
        if (path.empty() || path[0] != '\\') {
            path.insert(0, 1, '\\');
        }
    }
    ReplaceChar(path, '\\', '/');
    return ResolveCase(path, folders);
}

std::string LinkTargetFileName(
    const std::string& name, const std::string& baseHref, const std::string& shownFile)
{
    TFolderListings folders;
    return LinkTargetFileName(name, baseHref, shownFile, folders);
}

std::string LinkTargetFileName(const std::string& name, const std::string& baseHref,
    const std::string& shownFile, TFolderListings& folders)
{
    const std::string dosName = LinkTargetDosName(name, baseHref, shownFile);
    const std::string path = NativeFileName(dosName, folders);
    // The ending is checked because the "l" goes on at the very end, which restores ".html" only
    // when nothing follows ".htm". If that file is missing too, the ".htm" path is returned.
    if (!Exists(path) && name.find(".html") != std::string::npos
        && EndsWith(AsciiLowerCase(path), ".htm")) {
        const std::string html = NativeFileName(dosName + "l", folders);
        if (Exists(html)) {
            return html;
        }
    }
    return path;
}
