#include "sitecheck/SiteCheck.h"

#include "images/ImageLibrary.h"
#include "images/PictureBudget.h"
#include "sitecheck/SiteCheckFiles.h"
#include "sitecheck/SiteCheckLinks.h"
#include "sitecheck/SiteCheckPage.h"
#include "surface/AsciiCase.h"
#include "viewer/LocalFiles.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>

namespace {

enum class TPictureState { Missing, Unreadable, OverBudget, Good };

// A picture file as read for the whole site: whether the image library reads
// it, and the memory its pixels take.
struct TKnownPicture {
    TPictureState State;
    int64_t Bytes = 0;
};

// The pictures of one page within its budget, as the viewer's document counts
// them: each file once, in the order the page shows them.
struct TPagePictures {
    TPictureBudget Budget;
    std::unordered_map<std::string, TPictureState> Seen;
};

std::string Quoted(const std::string& name)
{
    return '"' + name + '"';
}

// Relative to the current folder when the page lies below it, else in full.
std::string ShownName(const std::string& fileName)
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) {
        return fileName;
    }
    const std::filesystem::path relative
        = std::filesystem::path(fileName).lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..") {
        return fileName;
    }
    return relative.string();
}

bool Found(TFileMatch match)
{
    return match == TFileMatch::Exact || match == TFileMatch::CaseDiffers;
}

// The real name of a file found by ignoring case, as a link from the page
// would write it.
std::string RealName(const std::string& fileName, const std::string& page)
{
    const std::filesystem::path relative = std::filesystem::path(fileName).lexically_relative(
        std::filesystem::path(page).parent_path());
    return relative.empty() ? fileName : relative.string();
}

// As a browser finds the anchor of a key: by the name as written, then with
// its escapes decoded; an empty name and "top" are the top of the page.
bool HasAnchor(const TSitePage& page, const std::string& key)
{
    return key.empty() || key == "TOP" || page.AnchorKeys.contains(key)
        || page.AnchorKeys.contains(AsciiUpperCase(DecodeEscapes(key)));
}

// A page read, with its links as they were taken while reading the site.
struct TReachedPage {
    TSitePage Page;
    // One for every link of Page.References, in order.
    std::vector<TLinkTarget> Links;
    // Where the page's refresh sends the browser, if it has one.
    std::optional<TLinkTarget> Refresh;
};

// A browser follows a few refreshes of a row before it gives up.
constexpr int MaxRefreshes = 5;

// Where the anchor of a link is found, following refreshes.
struct TAnchorSearch {
    bool Found = false;
    // The last page looked in.
    std::string FileName;
    // The Internet address a refresh went on to.
    std::optional<std::string> Internet;
    // A refresh to a file that is missing, which is reported on its page.
    bool BrokenRefresh = false;
};

// The pages of a site, read in the order their links reach them.
class TSiteChecker {
public:
    explicit TSiteChecker(TSiteReport& report)
        : FReport(report)
    {
    }

    void Reach(const std::string& fileName)
    {
        if (FIndex.emplace(fileName, FPages.size()).second) {
            FPages.emplace_back().Page.FileName = fileName;
        }
    }

    void ReadAll()
    {
        // Reading appends the pages reached, so the list grows as it is walked.
        for (std::size_t i = 0; i < FPages.size(); ++i) {
            TSitePage page = ReadSitePage(FPages[i].Page.FileName);
            std::vector<TLinkTarget> links;
            for (const TTagLine& tag : page.References) {
                if (tag.Tag != hsA) {
                    continue;
                }
                TLinkTarget target = ClassifyLink(*tag.Name, page.BaseHref, page.FileName, FFiles);
                if (Found(target.Match) && target.Kind == TLinkKind::Page) {
                    Reach(target.FileName);
                }
                links.push_back(std::move(target));
            }
            std::optional<TLinkTarget> refresh;
            if (page.Refresh) {
                refresh = ClassifyLink(page.Refresh->Url, page.BaseHref, page.FileName, FFiles);
                if (Found(refresh->Match) && refresh->Kind == TLinkKind::Page) {
                    Reach(refresh->FileName);
                }
            }
            FPages[i] = { std::move(page), std::move(links), std::move(refresh) };
        }
        FReport.Pages = static_cast<int>(FPages.size());
    }

    void ReportAll()
    {
        for (const TReachedPage& reached : FPages) {
            const TSitePage& page = reached.Page;
            FShownName = ShownName(page.FileName);
            if (page.ReadingError) {
                Add(page.ReadingError->Line, TSiteProblemKind::ReadingError,
                    page.ReadingError->Message, {});
            }
            for (const TPageError& table : page.DroppedTables) {
                Add(table.Line, TSiteProblemKind::DroppedTable, table.Message, {});
            }
            if (reached.Refresh) {
                CheckLink(page, { hsA, page.Refresh->Line, page.Refresh->Url }, *reached.Refresh,
                    "refresh target not found: ");
            }
            auto link = reached.Links.begin();
            TPagePictures pictures;
            for (const TTagLine& tag : page.References) {
                if (tag.Tag == hsA) {
                    CheckLink(page, tag, *link++);
                } else {
                    CheckPicture(page, tag, pictures);
                }
            }
        }
        std::stable_sort(FReport.Entries.begin(), FReport.Entries.end(),
            [](const TSiteProblem& a, const TSiteProblem& b) {
                return a.File != b.File ? a.File < b.File : a.Line < b.Line;
            });
    }

private:
    void Add(int64_t line, TSiteProblemKind kind, std::string message, std::string target)
    {
        FReport.Entries.push_back(
            { FShownName, line, kind, std::move(message), std::move(target) });
    }

    // The refreshes of a page are taken as links of it, each named by
    // missingPage when it reaches no file.
    void CheckLink(const TSitePage& page, const TTagLine& tag, const TLinkTarget& target,
        const char* missingPage = "link target not found: ")
    {
        const std::string& name = *tag.Name;
        if (target.Kind == TLinkKind::Internet) {
            NotChecked(tag);
            return;
        }
        ++FReport.Links;
        if (target.Match == TFileMatch::NoIndex) {
            Add(tag.Line, TSiteProblemKind::MissingTarget,
                "folder has no index.html or index.htm: " + Quoted(name), name);
            return;
        }
        if (!Found(target.Match)) {
            const char* what = target.Kind == TLinkKind::Sound ? "sound file not found: "
                : target.Kind == TLinkKind::Program            ? "program not found: "
                                                               : missingPage;
            Add(tag.Line, TSiteProblemKind::MissingTarget, what + Quoted(name), name);
            return;
        }
        if (target.Match == TFileMatch::CaseDiffers) {
            CaseDiffers(page, tag, "link", target.FileName);
        }
        if (target.Kind != TLinkKind::Page || !target.AnchorKey) {
            return;
        }
        const TAnchorSearch search = FindAnchor(target.FileName, *target.AnchorKey);
        if (search.Internet) {
            Add(tag.Line, TSiteProblemKind::NotChecked,
                "not checked: " + Quoted(name) + " refreshes to " + Quoted(*search.Internet),
                *search.Internet);
        } else if (!search.Found && !search.BrokenRefresh) {
            std::string message = "anchor not found: " + Quoted(name);
            if (search.FileName != target.FileName) {
                message += " in " + RealName(search.FileName, page.FileName) + ", which "
                    + RealName(target.FileName, page.FileName) + " refreshes to";
            }
            Add(tag.Line, TSiteProblemKind::MissingAnchor, std::move(message), name);
        }
    }

    // A page without the anchor that refreshes to another page is, in every
    // browser, that other page; a loop ends where it comes back.
    TAnchorSearch FindAnchor(const std::string& fileName, const std::string& key) const
    {
        TAnchorSearch search { false, fileName, std::nullopt, false };
        std::vector<std::string> seen;
        for (int hop = 0; hop <= MaxRefreshes; ++hop) {
            const TReachedPage& reached = FPages[FIndex.at(search.FileName)];
            if (HasAnchor(reached.Page, key)) {
                search.Found = true;
                return search;
            }
            seen.push_back(search.FileName);
            if (!reached.Refresh) {
                return search;
            }
            const TLinkTarget& next = *reached.Refresh;
            if (next.Kind == TLinkKind::Internet) {
                search.Internet = reached.Page.Refresh->Url;
                return search;
            }
            if (!Found(next.Match)) {
                search.BrokenRefresh = true;
                return search;
            }
            if (next.Kind != TLinkKind::Page
                || std::find(seen.begin(), seen.end(), next.FileName) != seen.end()) {
                return search;
            }
            search.FileName = next.FileName;
        }
        return search;
    }

    void CheckPicture(const TSitePage& page, const TTagLine& tag, TPagePictures& pictures)
    {
        const std::string what = tag.Tag == hsBody ? "background picture" : "picture";
        const std::optional<std::string> path
            = tag.Name ? LocalPath(*tag.Name, page.BaseHref, page.FileName) : std::string();
        if (!path) {
            // A picture on the Internet, as a server's pages may show.
            NotChecked(tag);
            return;
        }
        ++FReport.Pictures;
        if (!tag.Name) {
            Add(tag.Line, TSiteProblemKind::MissingPicture, what + " has no SRC", {});
            return;
        }
        const std::string& name = *tag.Name;
        const TFoundFile found
            = name.empty() ? TFoundFile { TFileMatch::Missing, {} } : FFiles.Find(*path);
        if (found.Match == TFileMatch::CaseDiffers) {
            CaseDiffers(page, tag, what, found.FileName);
        }
        switch (
            Found(found.Match) ? PictureState(found.FileName, pictures) : TPictureState::Missing) {
        case TPictureState::Missing:
            Add(tag.Line, TSiteProblemKind::MissingPicture, what + " not found: " + Quoted(name),
                name);
            break;
        case TPictureState::Unreadable:
            Add(tag.Line, TSiteProblemKind::BadPicture, what + " cannot be read: " + Quoted(name),
                name);
            break;
        case TPictureState::OverBudget:
            Add(tag.Line, TSiteProblemKind::BadPicture,
                what + " over the memory budget of " + std::to_string(pictures.Budget.Limit() >> 20)
                    + " MB for one page: " + Quoted(name),
                name);
            break;
        case TPictureState::Good:
            break;
        }
    }

    void NotChecked(const TTagLine& tag)
    {
        Add(tag.Line, TSiteProblemKind::NotChecked, "not checked: " + Quoted(*tag.Name), *tag.Name);
    }

    void CaseDiffers(const TSitePage& page, const TTagLine& tag, const std::string& what,
        const std::string& fileName)
    {
        Add(tag.Line, TSiteProblemKind::CaseDiffers,
            what + ' ' + Quoted(*tag.Name) + " differs in letter case from the file "
                + RealName(fileName, page.FileName) + ": breaks on case-sensitive servers",
            *tag.Name);
    }

    // Each file is read once for the whole site, as pages share pictures, and
    // counted against the budget of each page that shows it, as the viewer
    // counts it. A picture that would pass the page's budget is not decoded:
    // on another page it may fit, so it stays unknown for the site.
    TPictureState PictureState(const std::string& fileName, TPagePictures& page)
    {
        if (const auto seen = page.Seen.find(fileName); seen != page.Seen.end()) {
            return seen->second;
        }
        TPictureState state;
        if (const auto known = FPictures.find(fileName); known != FPictures.end()) {
            state = known->second.State;
            if (state == TPictureState::Good && !page.Budget.Take(known->second.Bytes)) {
                state = TPictureState::OverBudget;
            }
        } else {
            const int refusals = page.Budget.Refusals();
            const int64_t used = page.Budget.Used();
            bool read;
            {
                TPictureBudgetScope scope(page.Budget);
                read = ReadImageFile(fileName).Assigned();
            }
            const int64_t bytes = page.Budget.Used() - used;
            if (read) {
                state = TPictureState::Good;
                FPictures.emplace(fileName, TKnownPicture { state, bytes });
            } else {
                page.Budget.GiveBack(bytes);
                state = page.Budget.Refusals() > refusals ? TPictureState::OverBudget
                                                          : TPictureState::Unreadable;
                if (state == TPictureState::Unreadable) {
                    FPictures.emplace(fileName, TKnownPicture { state });
                }
            }
        }
        page.Seen.emplace(fileName, state);
        return state;
    }

    TSiteReport& FReport;
    TSiteFiles FFiles;
    std::vector<TReachedPage> FPages;
    std::unordered_map<std::string, std::size_t> FIndex;
    std::unordered_map<std::string, TKnownPicture> FPictures;
    std::string FShownName;
};

} // namespace

int TSiteReport::Problems() const
{
    return static_cast<int>(std::count_if(Entries.begin(), Entries.end(),
        [](const TSiteProblem& entry) { return entry.Kind != TSiteProblemKind::NotChecked; }));
}

int TSiteReport::NotChecked() const
{
    return static_cast<int>(Entries.size()) - Problems();
}

TSiteReport CheckSite(const std::vector<std::string>& fileNames)
{
    TSiteReport report;
    TSiteChecker checker(report);
    for (const std::string& fileName : fileNames) {
        checker.Reach(ExpandFileName(fileName));
    }
    checker.ReadAll();
    checker.ReportAll();
    return report;
}
