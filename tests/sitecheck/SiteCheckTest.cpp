#include "SiteCheckFixture.h"

#include "sitecheck/SiteCheck.h"
#include "sitecheck/SiteCheckReport.h"

#include "support/MadePictures.h"

#include <QTemporaryDir>

#include <cstdlib>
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

// A site of today's pages, with one of each: an ID anchor, a query, an escaped
// UTF-8 name, folders with and without an index, a link in the wrong letter
// case beside one in the right case, a.html beside a.htm (only a.html has the
// anchor), a PNG and a broken one, and a UTF-8 page whose anchors have
// accented names. Only what breaks is reported.
TEST_F(SiteCheckTest, TodaysSiteIsCheckedAsAWebServerServesIt)
{
    const TSiteReport report = CheckSite({ "web/index.html" });
    std::ostringstream text;
    WriteTextReport(text, report);
    EXPECT_EQ(text.str(),
        "web/caf\xC3\xA9.html:7: anchor not found: \"#na\xC3\xAFve\"\n"
        "web/guide.html:7: not checked: \"mailto:someone@example.com\"\n"
        "web/guide.html:8: not checked: \"https://example.com/\"\n"
        "web/guide.html:8: not checked: \"https://example.com/\"\n"
        "web/guide.html:9: not checked: \"mailto:someone@example.com\"\n"
        "web/guide.html:10: not checked: \"https://example.com/logo.png\"\n"
        "web/index.html:9: folder has no index.html or index.htm: \"empty/\"\n"
        "web/index.html:10: link \"Guide.html\" differs in letter case from the file guide.html: "
        "breaks on case-sensitive servers\n"
        "web/index.html:14: picture cannot be read: \"pictures/broken.png\"\n"
        "web/index.html:15: anchor not found: \"#nowhere\"\n"
        "web/index.html:16: not checked: \"https://example.com/\"\n"
        "web/index.html:16: not checked: \"http://example.com/a?b=1\"\n"
        "web/index.html:17: not checked: \"ftp://ftp.example.com/pub/\"\n"
        "web/index.html:17: not checked: \"mailto:someone@example.com\"\n"
        "checked 5 pages, 19 links, 2 pictures: 5 problems, 9 links not checked\n");

    std::ostringstream json;
    WriteJsonReport(json, report);
    std::istringstream lines(json.str());
    std::vector<std::string> objects;
    for (std::string line; std::getline(lines, line);) {
        objects.push_back(line);
    }
    ASSERT_EQ(objects.size(), 15u) << json.str();
    EXPECT_EQ(objects[0],
        "{\"file\":\"web/caf\xC3\xA9.html\",\"line\":7,\"kind\":\"missing-anchor\","
        "\"message\":\"anchor not found: \\\"#na\xC3\xAFve\\\"\",\"target\":\"#na\xC3\xAFve\"}");
    EXPECT_EQ(objects[6],
        R"({"file":"web/index.html","line":9,"kind":"missing-target",)"
        R"("message":"folder has no index.html or index.htm: \"empty/\"","target":"empty/"})");
    EXPECT_EQ(objects[7],
        R"({"file":"web/index.html","line":10,"kind":"case-differs","message":"link \"Guide.html\" )"
        R"(differs in letter case from the file guide.html: breaks on case-sensitive servers",)"
        R"("target":"Guide.html"})");
    EXPECT_EQ(objects[8],
        R"({"file":"web/index.html","line":14,"kind":"bad-picture",)"
        R"("message":"picture cannot be read: \"pictures/broken.png\"",)"
        R"("target":"pictures/broken.png"})");
    EXPECT_EQ(objects[10],
        R"({"file":"web/index.html","line":16,"kind":"not-checked",)"
        R"("message":"not checked: \"https://example.com/\"","target":"https://example.com/"})");
    EXPECT_EQ(objects[14],
        R"({"kind":"summary","pages":5,"links":19,"pictures":2,"problems":5,"not_checked":9})");
}

// Moved pages that are stubs with a META refresh: a link's anchor missing
// from the stub is looked for where the stub sends the browser, through a
// refresh to the Internet it is not checked, and a refresh to no file is
// reported on the stub alone. A loop ends where it comes back.
TEST_F(SiteCheckTest, AnchorsAreFollowedThroughRefreshes)
{
    EXPECT_EQ(TextReport({ "refresh/index.html" }),
        "refresh/away.html:1: not checked: \"http://example.com/\"\n"
        "refresh/broken.html:2: refresh target not found: \"missing.html\"\n"
        "refresh/index.html:5: anchor not found: \"old/stub.html#gone\" in new/page.html, which "
        "old/stub.html refreshes to\n"
        "refresh/index.html:6: anchor not found: \"loop1.html#x\" in loop2.html, which loop1.html "
        "refreshes to\n"
        "refresh/index.html:7: not checked: \"away.html#x\" refreshes to \"http://example.com/\"\n"
        "checked 7 pages, 10 links, 0 pictures: 3 problems, 2 links not checked\n");
}

TEST_F(SiteCheckTest, SampleSiteChecksClean)
{
    const std::filesystem::path sample = TESS_SOURCE_DIR "/examples";
    std::filesystem::current_path(sample);
    EXPECT_EQ(TextReport({ "index.htm" }), "checked 5 pages, 34 links, 17 pictures: 0 problems\n");
}

// The pictures of each page are counted against that page's budget as the
// viewer counts them (each file once): the one that would pass it is
// reported, and is not decoded; on a page of its own it fits.
TEST_F(SiteCheckTest, PicturesOverThePageBudgetAreReported)
{
    QTemporaryDir folder;
    const std::filesystem::path root = folder.path().toStdString();
    WriteBytes(root / "a.bmp", GreyBmp(100, 50)); // 20000 bytes of pixels
    WriteBytes(root / "b.bmp", GreyBmp(100, 60)); // 24000
    WriteBytes(root / "c.bmp", GreyBmp(100, 50));
    WriteBytes(root / "many.htm",
        "<IMG SRC=\"a.bmp\">\n<IMG SRC=\"b.bmp\">\n<IMG SRC=\"./a.bmp\">\n<IMG SRC=\"c.bmp\">\n"
        "<IMG SRC=\"c.bmp\">\n<A HREF=\"one.htm\">one</A>\n");
    WriteBytes(root / "one.htm", "<IMG SRC=\"c.bmp\"><IMG SRC=\"a.bmp\">\n");
    std::filesystem::current_path(root);
    ::setenv("TESSALYN_PICTURE_BUDGET", "45000", 1);
    const std::string report = TextReport({ "many.htm" });
    ::unsetenv("TESSALYN_PICTURE_BUDGET");
    EXPECT_EQ(report,
        "many.htm:4: picture over the memory budget of 0 MB for one page: \"c.bmp\"\n"
        "many.htm:5: picture over the memory budget of 0 MB for one page: \"c.bmp\"\n"
        "checked 2 pages, 1 link, 7 pictures: 2 problems\n");
}
