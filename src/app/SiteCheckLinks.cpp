#include "app/SiteCheckLinks.h"

#include "surface/AsciiCase.h"
#include "surface/BoundedString.h"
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

} // namespace

TLinkTarget ClassifyLink(const std::string& link, const std::string& baseHref,
    const std::string& shownFile, TFolderListings& folders)
{
    if (HasOtherScheme(link)) {
        return { TLinkKind::Internet, {}, std::nullopt };
    }
    // The browser window takes sounds and programs first; a blank starts the
    // program's arguments. The DOS name has the native name's extension, and
    // finding it needs no search of a folder.
    const std::string command = link.substr(0, link.find(' '));
    const std::string commandExtension
        = LinkExtension(LinkTargetDosName(command, baseHref, shownFile));
    if (commandExtension == ".WAV" || commandExtension == ".EXE") {
        return { commandExtension == ".WAV" ? TLinkKind::Sound : TLinkKind::Program,
            LinkTargetFileName(command, baseHref, shownFile, folders), std::nullopt };
    }
    const std::size_t hash = link.find('#');
    if (hash == 0) {
        return { TLinkKind::Page, shownFile, AnchorKeyOf(link) };
    }
    const std::string target = link.substr(0, hash);
    const std::string anchor = hash == std::string::npos ? std::string() : link.substr(hash);
    const std::string file = LinkTargetFileName(target, baseHref, shownFile, folders);
    // The rule writes page.html as page.htm, which is followed even where only
    // the .html file exists.
    if (LinkExtension(file) != ".HTM" && LinkExtension(LinkToFileName(target)) != ".HTM") {
        return { TLinkKind::File, file, std::nullopt };
    }
    const std::string page = ExpandFileName(file);
    if (page == shownFile) {
        // The same page only scrolls, with the "#" and all.
        return { TLinkKind::Page, page, AnchorKeyOf(anchor) };
    }
    // Another page opens with the name after the "#".
    const std::string_view name
        = anchor.empty() ? std::string_view() : std::string_view(anchor).substr(1);
    return { TLinkKind::Page, page, AnchorKeyOf(Bounded(name, MaxAnchorName)) };
}
