/*
 * Follows links and keeps the visited list. FollowLink offers the link in FActiveLink to the host
 * first, then scrolls within the page or opens another file. NoteVisit records both the place left
 * and the place reached, and SetVisitedIndex returns to a recorded one.
 */
#include "viewer/Pageview.h"

#include "viewer/LinkNames.h"
#include "viewer/LocalFiles.h"

namespace {

bool IsHtmName(const std::string& name)
{
    return LinkExtension(name) == ".HTM";
}

} // namespace

bool RIRARAdevur::AskLinkHandled()
{
    bool handled = false;
    if (OnHotSpotClick) {
        OnHotSpotClick(this, FActiveLink, handled);
    }
    return handled;
}

void RIRARAdevur::FollowLink()
{
    if (AskLinkHandled()) {
        return;
    }
    // Read before any scrolling, since NoteVisit needs the place that was left.
    const TPlaceMark left = PlaceMark();
    std::string target = FActiveLink;
    const std::size_t hash = target.find('#');
    if (hash == 0) {
        if (ScrollToAnchor(target)) {
            NoteVisit(FShownFile, left);
        }
        return;
    }
    std::string anchor;
    if (hash != std::string::npos) {
        // The anchor keeps its "#": "a.htm#top" becomes "a.htm" and "#top", ready to be joined
        // again for OpenFile.
        anchor = target.substr(hash);
        target.erase(hash);
    }
    const std::string file = LinkTargetFile(target);
    // The rule writes page.html as page.htm, which is followed even where only
    // the .html file exists and is what LinkTargetFile finds.
    if (!IsHtmName(file) && !IsHtmName(LinkToFileName(target))) {
        return; // every other link is the host's, through OnHotSpotClick
    }
    // A link into the shown file scrolls without reading it again.
    if (ExpandFileName(file) != FShownFile) {
        OpenFile(file + anchor);
    } else if (ScrollToAnchor(anchor)) {
        NoteVisit(FShownFile, left);
    }
}

void RIRARAdevur::NoteVisit(const std::string& fileName, TPlaceMark mark)
{
    if (HistoryMaxCount <= 0) {
        return;
    }
    if (fileName == FShownFile && mark == PlaceMark()) {
        return; // the view did not move
    }
    if (!FVisitedList.empty()) {
        // The current entry takes the place left, and the newer entries before it go. In a list C,
        // B, A at index 1, a visit to D leaves D, B, A.
        FVisitedList[static_cast<std::size_t>(FVisitedIndex)] = { fileName, mark };
        FVisitedList.erase(FVisitedList.begin(), FVisitedList.begin() + FVisitedIndex);
    }
    FVisitedIndex = 0;
    FVisitedList.insert(FVisitedList.begin(), { FShownFile, PlaceMark() });
    if (FVisitedList.size() > static_cast<std::size_t>(HistoryMaxCount)) {
        FVisitedList.erase(FVisitedList.begin() + HistoryMaxCount);
    }
    if (OnHistoryChange) {
        OnHistoryChange(this);
    }
}

void RIRARAdevur::SetVisitedIndex(int16_t value)
{
    if (FBusy || value == FVisitedIndex || value < 0
        || static_cast<std::size_t>(value) >= FVisitedList.size()) {
        return;
    }
    // Saves where the current page was left, so that stepping back to it finds the same spot.
    FVisitedList[static_cast<std::size_t>(FVisitedIndex)] = { FShownFile, PlaceMark() };
    const TVisitedEntry entry = FVisitedList[static_cast<std::size_t>(value)];
    {
        auto busy = Busy();
        if (entry.FileName != FShownFile) {
            ReadDocumentFile(entry.FileName);
        }
        SetPlaceMark(entry.Mark);
    }
    // Moved only after the load, so a file that cannot be located leaves the index as it was.
    FVisitedIndex = value;
    if (OnHistoryChange) {
        OnHistoryChange(this);
    }
}

std::string RIRARAdevur::LinkTargetFile(const std::string& name)
{
    return LinkTargetFileName(name, FBaseHref, FShownFile, FFolders);
}
