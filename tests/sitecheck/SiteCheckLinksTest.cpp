/*
 * Checks how links are sorted into kinds and matched to files, against a small site made on disk
 * for each test. The fixture writes the files and Path gives their full names; ClassifyLink then
 * takes a link, a base address, the page that holds the link and a TSiteFiles, and its results are
 * compared field by field. Escapes are decoded from plain strings, with no files involved.
 */
#include "sitecheck/SiteCheckLinks.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// GoogleTest makes a new fixture for each test, so each one starts with its own folder, and
// QTemporaryDir removes that folder when the fixture goes. Both/x.htm and both/x.htm need a file
// system that tells letter case apart; elsewhere they would be one file.
class SiteCheckLinksTest : public ::testing::Test {
protected:
    SiteCheckLinksTest()
    {
        for (const char* name :
            { "index.htm", "sub/page.htm", "sub/index.htm", "only.html", "notes.txt", "a.htm",
                "a.html", "my page.htm", "caf\xC3\xA9.htm", "folder/index.html", "folder/index.htm",
                "Upper/Case.HTM", "Both/x.htm", "both/x.htm" }) {
            const std::filesystem::path path = Path(name);
            // An output stream does not create folders, so the parent comes first; one that exists
            // already is no error.
            std::filesystem::create_directories(path.parent_path());
            // notes.txt gets the same bytes as the pages, so its File kind below cannot come from
            // its contents.
            std::ofstream(path) << "<HTML>\n";
        }
        // A folder without an index, for the NoIndex case.
        std::filesystem::create_directories(Path("bare"));
    }

    std::string Path(const std::string& relative) const
    {
        return FFolder.path().toStdString() + "/" + relative;
    }

private:
    QTemporaryDir FFolder;
};

} // namespace

// Links taken in the browser window's order: Internet schemes first, then
// sounds and programs (up to the first blank), then what the viewer follows;
// their files as a web server finds them, then ignoring letter case.
TEST_F(SiteCheckLinksTest, LinksAreTakenAsTheBrowserWindowTakesThem)
{
    struct TCase {
        std::string Link;
        std::string BaseHref;
        TLinkKind Kind;
        std::string File; // below the folder; empty for none
        TFileMatch Match;
        // No value means no anchor to look up, while an empty string is a name that is looked up:
        // "sub/page.htm#" expects the first, "#" and "index.htm#" on index.htm itself the second.
        // Letters come out in upper case, so Part2 becomes PART2.
        std::optional<std::string> AnchorKey;
    };
    using enum TLinkKind;
    using enum TFileMatch;
    // Path of an empty name is the folder with a slash at its end, so names can be added directly.
    const std::string folderUrl = "file://" + Path("");
    const TCase cases[] = {
        { "http://example.com/a.htm", "", Internet, "", Missing, std::nullopt },
        { "mailto:someone@example.com", "", Internet, "", Missing, std::nullopt },
        // A scheme is what comes before the first colon, and only there.
        { "https://play.example/?code=File::open", "", Internet, "", Missing, std::nullopt },
        { "javascript:void(0)", "", Internet, "", Missing, std::nullopt },
        { "a.htm#see:also", "", Page, "a.htm", Exact, "SEE:ALSO" },
        { folderUrl + "sub/page.htm", "", Page, "sub/page.htm", Exact, std::nullopt },
        { "file:///c|" + Path("a.htm"), "", Page, "a.htm", Exact, std::nullopt },
        { "page.htm#Part2", folderUrl + "sub/", Page, "sub/page.htm", Exact, "PART2" },
        { "page.htm", folderUrl + "sub/other.htm", Page, "sub/page.htm", Exact, std::nullopt },
        { "sub/page.htm", "http://example.com/", Internet, "", Missing, std::nullopt },
        { "sub/page.html#Part2", "", Page, "sub/page.htm", Exact, "PART2" },
        { "sub/page.htm#", "", Page, "sub/page.htm", Exact, std::nullopt },
        { "sub\\page.htm", "", Page, "sub/page.htm", Exact, std::nullopt },
        { "sub/../a.htm", "", Page, "a.htm", Exact, std::nullopt },
        // The name as written comes before the viewer's ".htm" rule.
        { "a.html", "", Page, "a.html", Exact, std::nullopt },
        { "a.htm", "", Page, "a.htm", Exact, std::nullopt },
        { "only.html", "", Page, "only.html", Exact, std::nullopt },
        { "ONLY.HTML", "", Page, "only.html", CaseDiffers, std::nullopt },
        { "A.HTML", "", Page, "a.html", CaseDiffers, std::nullopt },
        { "upper/case.htm", "", Page, "Upper/Case.HTM", CaseDiffers, std::nullopt },
        // A name in the right case is found as it is, though others match it.
        { "both/x.htm", "", Page, "both/x.htm", Exact, std::nullopt },
        { "BOTH/X.HTM", "", Page, "Both/x.htm", CaseDiffers, std::nullopt },
        { "notes.txt", "", File, "notes.txt", Exact, std::nullopt },
        { "notes.txt?v=2", "", File, "notes.txt", Exact, std::nullopt },
        { "two words.htm", "", Page, "two words.htm", Missing, std::nullopt },
        // Queries go, escapes are decoded; the anchor is kept as written.
        { "my%20page.htm?x=1#Sec%C3%A9", "", Page, "my page.htm", Exact, "SEC%C3%A9" },
        { "caf%C3%A9.htm", "", Page, "caf\xC3\xA9.htm", Exact, std::nullopt },
        { "caf\xC3\xA9.htm", "", Page, "caf\xC3\xA9.htm", Exact, std::nullopt },
        { "my%2page.htm", "", Page, "my%2page.htm", Missing, std::nullopt },
        // A folder means its index.html, else its index.htm.
        { "folder/", "", Page, "folder/index.html", Exact, std::nullopt },
        { "folder", "", Page, "folder/index.html", Exact, std::nullopt },
        { "sub/#Top", "", Page, "sub/index.htm", Exact, "TOP" },
        { "Folder/", "", Page, "folder/index.html", CaseDiffers, std::nullopt },
        { "bare/", "", Page, "bare", NoIndex, std::nullopt },
        { "notes.txt/", "", File, "notes.txt/", Missing, std::nullopt },
        { "gone/", "", File, "gone/", Missing, std::nullopt },
        // The page itself: "#" and all is looked up, an empty name too.
        { "#Top", "", Page, "index.htm", Exact, "TOP" },
        { "#", "", Page, "index.htm", Exact, "" },
        { "?x=1", "", Page, "index.htm", Exact, std::nullopt },
        { "INDEX.HTM", "", Page, "index.htm", CaseDiffers, std::nullopt },
        { "index.htm#", "", Page, "index.htm", Exact, "" },
        { "chime.WAV", "", Sound, "chime.WAV", Missing, std::nullopt },
        { "tools/calc.exe /x", "", Program, "tools/calc.exe", Missing, std::nullopt },
        { "chime.wav#x", "", File, "chime.wav", Missing, std::nullopt },
    };
    // One object serves every case in turn, so an answer must not depend on the lookups before it.
    TSiteFiles files;
    for (const TCase& c : cases) {
        // index.htm is the page that holds every link, so names start from the test folder unless
        // a base is given. With the base sub/other.htm, page.htm becomes sub/page.htm: the last
        // part of the base is dropped, and that file need not exist.
        const TLinkTarget target = ClassifyLink(c.Link, c.BaseHref, Path("index.htm"), files);
        EXPECT_EQ(target.Kind, c.Kind) << c.Link;
        // Path of an empty name would be the folder itself, so links without a file are compared
        // with an empty string.
        EXPECT_EQ(target.FileName, c.File.empty() ? "" : Path(c.File)) << c.Link;
        EXPECT_EQ(target.Match, c.Match) << c.Link;
        EXPECT_EQ(target.AnchorKey, c.AnchorKey) << c.Link;
    }
}

TEST_F(SiteCheckLinksTest, DriveLettersAreNoScheme)
{
    TSiteFiles files;
    // The letter before the colon must not pass for a scheme. The drive goes, backslashes become
    // slashes, and the path starts at the root, so it is compared without Path; Missing relies on
    // the machine having no such file.
    const TLinkTarget target = ClassifyLink("C:\\SITE\\PAGE.HTM", "", Path("index.htm"), files);
    EXPECT_EQ(target.Kind, TLinkKind::Page);
    EXPECT_EQ(target.FileName, "/SITE/PAGE.HTM");
    EXPECT_EQ(target.Match, TFileMatch::Missing);
}

TEST(SiteCheckEscapes, PercentAndTwoHexDigitsGiveAByte)
{
    struct TCase {
        std::string Text;
        std::string Decoded;
    };
    // In "%%41" the first sign lacks two hex digits and stays, and the scan goes on right after
    // it, where %41 gives A. The zero byte needs the explicit length 2, or the expected string
    // would end before it.
    const TCase cases[] = {
        { "my%20page.htm", "my page.htm" },
        { "caf%c3%A9", "caf\xC3\xA9" },
        { "%41%42", "AB" },
        { "%%41", "%A" },
        { "100%", "100%" },
        { "%4", "%4" },
        { "%zz%4g", "%zz%4g" },
        { "%00x", std::string("\0x", 2) },
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(DecodeEscapes(c.Text), c.Decoded) << c.Text;
    }
}
