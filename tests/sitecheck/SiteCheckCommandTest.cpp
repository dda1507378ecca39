/*
 * Runs the site check command inside the test process and compares its exit status, its two output
 * streams and the two report formats. Check hands the command string streams and returns what it
 * wrote as a TRun; JsonLines turns JSON output into objects that can be read by key. Tests built
 * on SiteCheckTest name pages relative to the fixture site, its current folder. The expected
 * counts and positions follow from the pages on disk, so a change to a fixture page moves them.
 */
#include "SiteCheckFixture.h"

#include "sitecheck/SiteCheckCommand.h"
#include "sitecheck/SiteCheckReport.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Check fills this by position, so the order of the members matters: the two strings swapped would
// still compile.
struct TRun {
    int Status;
    std::string Out;
    std::string Err;
};

TRun Check(const std::vector<std::string>& files, const std::string& format,
    TCheckListing listing = TCheckListing::Entries)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunSiteCheck(files, format, listing, out, err);
    return { status, out.str(), err.str() };
}

std::vector<QJsonObject> JsonLines(const std::string& text)
{
    std::vector<QJsonObject> objects;
    std::istringstream lines(text);
    // Each line must parse on its own. A line that fails is reported and still adds an empty
    // object, so positions in the result keep matching the lines. ASSERT_EQ cannot stand here,
    // because it returns without a value.
    for (std::string line; std::getline(lines, line);) {
        QJsonParseError error;
        const QJsonDocument document
            = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
        objects.push_back(document.object());
    }
    return objects;
}

} // namespace

TEST_F(SiteCheckTest, ExitStatusSaysWhetherAnythingIsWrong)
{
    struct TCase {
        std::vector<std::string> Files;
        std::string Format;
        int Status;
    };
    const TCase cases[] = {
        { { "clean.htm" }, "text", 0 },
        { { "clean.htm" }, "json", 0 },
        { { "problems.htm" }, "text", 1 },
        { { "clean.htm", "cycle/a.htm" }, "json", 1 },
        // The command itself is wrong: nothing is checked.
        { {}, "text", 2 },
        { { "clean.htm", "nothere.htm" }, "text", 2 },
        { { "cycle" }, "text", 2 },
        { { "clean.htm" }, "xml", 2 },
    };
    for (const TCase& c : cases) {
        const TRun run = Check(c.Files, c.Format);
        // back() must not be called on the case without files, hence the test for empty.
        const std::string name = c.Format + (c.Files.empty() ? "" : " " + c.Files.back());
        EXPECT_EQ(run.Status, c.Status) << name;
        // Status 2 leaves the output empty and explains itself on the error stream; 0 and 1 do the
        // reverse, so even a clean page prints its summary.
        EXPECT_EQ(run.Out.empty(), c.Status == 2) << name;
        EXPECT_EQ(run.Err.empty(), c.Status != 2) << name;
    }
}

TEST_F(SiteCheckTest, JsonLinesHoldTheSameEntriesAndTheSummaryLast)
{
    const TRun text = Check({ "problems.htm" }, "text");
    const TRun json = Check({ "problems.htm" }, "json");
    const std::vector<QJsonObject> objects = JsonLines(json.Out);
    // 13 problems, 1 link not checked and the summary. The fixed positions read below need them
    // all, so a wrong count ends the test here.
    ASSERT_EQ(objects.size(), 15u);
    // The text lines, rebuilt from the objects.
    std::string rebuilt;
    for (std::size_t i = 0; i + 1 < objects.size(); ++i) {
        rebuilt += objects[i]["file"].toString().toStdString() + ':'
            + std::to_string(objects[i]["line"].toInt()) + ": "
            + objects[i]["message"].toString().toStdString() + '\n';
    }
    // Only the start of the text is compared, which leaves its summary line out.
    EXPECT_EQ(text.Out.substr(0, rebuilt.size()), rebuilt);
    EXPECT_EQ(objects[0]["kind"].toString(), "reading-error");
    EXPECT_EQ(objects[2]["kind"].toString(), "case-differs");
    EXPECT_EQ(objects[2]["target"].toString(), "CLEAN.HTM#Second");
    EXPECT_EQ(objects[3]["kind"].toString(), "missing-target");
    EXPECT_EQ(objects[3]["target"].toString(), "nothere.htm");
    EXPECT_EQ(objects[11]["kind"].toString(), "not-checked");
    EXPECT_EQ(objects[12]["kind"].toString(), "dropped-table");
    // toString() gives an empty string for an absent key too, so this holds with or without a
    // target in the object.
    EXPECT_EQ(objects[12]["target"].toString(), "");
    const QJsonObject summary = objects.back();
    EXPECT_EQ(summary["kind"].toString(), "summary");
    EXPECT_EQ(summary["pages"].toInt(), 4);
    EXPECT_EQ(summary["links"].toInt(), 14);
    EXPECT_EQ(summary["pictures"].toInt(), 7);
    EXPECT_EQ(summary["problems"].toInt(), 13);
    EXPECT_EQ(summary["not_checked"].toInt(), 1);
}

// Each Internet link once, in byte order, with every page and line using it;
// a link used twice on one line is one place. The summary line comes last.
TEST_F(SiteCheckTest, ExternalListsEachInternetLinkOnceWithItsPlaces)
{
    const TRun text = Check({ "web/index.html" }, "text", TCheckListing::External);
    EXPECT_EQ(text.Status, 1);
    // The newline in front ties the match to the start of a line; the 1 added below keeps it as
    // the end of the listing.
    const std::size_t summary = text.Out.rfind("\nchecked 5 pages, 19 links, 2 pictures: ");
    ASSERT_NE(summary, std::string::npos) << text.Out;
    EXPECT_EQ(text.Out.substr(0, summary + 1),
        "ftp://ftp.example.com/pub/\n"
        "  web/index.html:17\n"
        "http://example.com/a?b=1\n"
        "  web/index.html:16\n"
        "https://example.com/\n"
        "  web/guide.html:8\n"
        "  web/index.html:16\n"
        "https://example.com/logo.png\n"
        "  web/guide.html:10\n"
        "mailto:someone@example.com\n"
        "  web/guide.html:7\n"
        "  web/guide.html:9\n"
        "  web/index.html:17\n");
    EXPECT_TRUE(text.Out.ends_with(", 9 links not checked\n")) << text.Out;

    const TRun json = Check({ "web/index.html" }, "json", TCheckListing::External);
    EXPECT_EQ(json.Status, 1);
    std::istringstream lines(json.Out);
    std::vector<std::string> objects;
    for (std::string line; std::getline(lines, line);) {
        objects.push_back(line);
    }
    ASSERT_EQ(objects.size(), 6u);
    // Compared as text, which also fixes the order of the keys and the absence of blanks.
    EXPECT_EQ(objects[2],
        R"({"kind":"external","target":"https://example.com/","uses":[)"
        R"({"file":"web/guide.html","line":8},{"file":"web/index.html","line":16}]})");
    EXPECT_EQ(objects[4],
        R"({"kind":"external","target":"mailto:someone@example.com","uses":[)"
        R"({"file":"web/guide.html","line":7},{"file":"web/guide.html","line":9},)"
        R"({"file":"web/index.html","line":17}]})");
    EXPECT_EQ(JsonLines(objects[5])[0]["not_checked"].toInt(), 9);
}

TEST(SiteCheckJson, StringsAreEscapedAndOtherBytesBecomeUtf8)
{
    struct TCase {
        std::string Text;
        std::string Json;
    };
    // In the last case C3 A9 alone would be valid UTF-8, but the E9 after it is not, so all three
    // bytes are converted one by one. Byte 81 has no Windows-1252 character and becomes U+0081.
    const TCase cases[] = {
        { "page.htm", "\"page.htm\"" },
        { "say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\"" },
        { "a\tb\nc\rd\x01\x1f", "\"a\\tb\\nc\\rd\\u0001\\u001f\"" },
        // Names as the reader gives them, and file names, in UTF-8 stay.
        { "caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80",
            "\"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80\"" },
        // Bytes that are not UTF-8 are Windows-1252, the whole text alike.
        { "caf\xE9.htm", "\"caf\xC3\xA9.htm\"" },
        { "\x80\x93\x81", "\"\xE2\x82\xAC\xE2\x80\x9C\xC2\x81\"" },
        { "\xC3\xA9\xE9", "\"\xC3\x83\xC2\xA9\xC3\xA9\"" },
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(JsonString(c.Text), c.Json) << c.Text;
    }
}
