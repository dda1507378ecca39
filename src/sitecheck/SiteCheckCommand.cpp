#include "sitecheck/SiteCheckCommand.h"

#include "sitecheck/SiteCheck.h"
#include "sitecheck/SiteCheckReport.h"
#include "viewer/LocalFiles.h"

int RunSiteCheck(const std::vector<std::string>& fileNames, const std::string& format,
    TCheckListing listing, std::ostream& out, std::ostream& err)
{
    if (format != "text" && format != "json") {
        err << "tessalyn: --format is text or json, not '" << format << "'\n";
        return 2;
    }
    if (fileNames.empty()) {
        err << "tessalyn: --check needs a FILE\n";
        return 2;
    }
    for (const std::string& fileName : fileNames) {
        if (!FileExists(fileName)) {
            err << "tessalyn: --check: no file '" << fileName << "'\n";
            return 2;
        }
    }
    const TSiteReport report = CheckSite(fileNames);
    const bool json = format == "json";
    if (listing == TCheckListing::External) {
        json ? WriteExternalJson(out, report) : WriteExternalText(out, report);
    } else {
        json ? WriteJsonReport(out, report) : WriteTextReport(out, report);
    }
    return report.Problems() > 0 ? 1 : 0;
}
