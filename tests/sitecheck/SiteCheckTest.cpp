#include "SiteCheckFixture.h"

#include "app/SiteCheck.h"
#include "app/SiteCheckReport.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string TextReport(const std::vector<std::string>& files)
{
    std::ostringstream out;
    WriteTextReport(out, CheckSite(files));
    return out.str();
}

} // namespace

// One page with one of each problem, each at the line where its tag starts;
// the pages it reaches are read as well, the clean ones add only their counts.
// Pages come by name.
TEST_F(SiteCheckTest, ReportsEachProblemAtTheLineOfItsTag)
{
    EXPECT_EQ(TextReport({ "problems.htm" }),
        "comment.htm:4: Open Comment at End of HTML File\n"
        "problems.htm:3: background picture not found: \"tile.gif\"\n"
        "problems.htm:5: link \"CLEAN.HTM#Second\" differs in letter case from the file "
        "clean.htm: breaks on case-sensitive servers\n"
        "problems.htm:7: link target not found: \"nothere.htm\"\n"
        "problems.htm:8: anchor not found: \"clean.htm#nowhere\"\n"
        "problems.htm:9: anchor not found: \"#nowhere\"\n"
        "problems.htm:10: picture not found: \"missing.gif\"\n"
        "problems.htm:12: picture cannot be read: \"broken.gif\"\n"
        "problems.htm:13: picture has no SRC\n"
        "problems.htm:14: sound file not found: \"ding.wav\"\n"
        "problems.htm:15: program not found: \"tools/calc.exe /x\"\n"
        "problems.htm:16: not checked: \"http://example.com/\"\n"
        "problems.htm:18: Table has too many Columns\n"
        "problems.htm:21: anchor not found: \"#gone\"\n"
        "checked 4 pages, 14 links, 7 pictures: 13 problems, 1 link not checked\n");
}

TEST_F(SiteCheckTest, CleanPagesReportNothing)
{
    // clean.htm reaches more.html through the .html rule, and more.html leads
    // back: a cycle of two pages.
    EXPECT_EQ(TextReport({ "clean.htm" }), "checked 2 pages, 4 links, 2 pictures: 0 problems\n");
}

// a -> b -> c -> a, and b -> a: each page is read once however it is reached
// or named, so b's one problem is reported once.
TEST_F(SiteCheckTest, VisitsEveryPageOfACycleOnce)
{
    const std::vector<std::vector<std::string>> starts = {
        { "cycle/a.htm" },
        { "cycle/c.htm" },
        { "cycle/a.htm", "cycle/b.htm", "cycle/c.htm", "./cycle/../cycle/a.htm" },
    };
    for (const auto& files : starts) {
        const TSiteReport report = CheckSite(files);
        EXPECT_EQ(report.Pages, 3) << files.front();
        ASSERT_EQ(report.Entries.size(), 1u) << files.front();
        EXPECT_EQ(report.Entries[0].File, "cycle/b.htm");
        EXPECT_EQ(report.Entries[0].Line, 4);
    }
}

TEST_F(SiteCheckTest, SampleSiteChecksClean)
{
    const std::filesystem::path sample = TESS_SOURCE_DIR "/examples";
    std::filesystem::current_path(sample);
    EXPECT_EQ(TextReport({ "index.htm" }), "checked 5 pages, 34 links, 13 pictures: 0 problems\n");
}
