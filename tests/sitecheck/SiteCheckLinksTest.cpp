#include "app/SiteCheckLinks.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

class SiteCheckLinksTest : public ::testing::Test {
protected:
    SiteCheckLinksTest()
    {
        for (const char* name : { "index.htm", "sub/page.htm", "only.html", "notes.txt" }) {
            const std::filesystem::path path = Path(name);
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << "<HTML>\n";
        }
    }

    std::string Path(const std::string& relative) const
    {
        return FFolder.path().toStdString() + "/" + relative;
    }

    TFolderListings Folders;

private:
    QTemporaryDir FFolder;
};

} // namespace

// Links taken in the browser window's order: Internet schemes first, then
// sounds and programs (up to the first blank), then what the viewer follows.
TEST_F(SiteCheckLinksTest, LinksAreTakenAsTheBrowserWindowTakesThem)
{
    struct TCase {
        std::string Link;
        std::string BaseHref;
        TLinkKind Kind;
        std::string File; // below the folder; empty for none
        std::optional<std::string> AnchorKey;
    };
    const std::string folderUrl = "file://" + Path("");
    const TCase cases[] = {
        { "http://example.com/a.htm", "", TLinkKind::Internet, "", std::nullopt },
        { "mailto:someone@example.com", "", TLinkKind::Internet, "", std::nullopt },
        { folderUrl + "sub/page.htm", "", TLinkKind::Page, "sub/page.htm", std::nullopt },
        { "page.htm#Part2", folderUrl + "sub/", TLinkKind::Page, "sub/page.htm", "PART2" },
        { "sub/page.html#Part2", "", TLinkKind::Page, "sub/page.htm", "PART2" },
        { "sub/page.htm#", "", TLinkKind::Page, "sub/page.htm", std::nullopt },
        { "only.html", "", TLinkKind::Page, "only.html", std::nullopt },
        { "ONLY.HTML", "", TLinkKind::File, "only.html", std::nullopt },
        { "notes.txt", "", TLinkKind::File, "notes.txt", std::nullopt },
        { "two words.htm", "", TLinkKind::Page, "two words.htm", std::nullopt },
        // The page itself: "#" and all is looked up, an empty name too.
        { "#Top", "", TLinkKind::Page, "index.htm", "TOP" },
        { "#", "", TLinkKind::Page, "index.htm", "" },
        { "INDEX.HTM", "", TLinkKind::Page, "index.htm", std::nullopt },
        { "index.htm#", "", TLinkKind::Page, "index.htm", "" },
        { "chime.WAV", "", TLinkKind::Sound, "chime.WAV", std::nullopt },
        { "tools/calc.exe /x", "", TLinkKind::Program, "tools/calc.exe", std::nullopt },
        { "chime.wav#x", "", TLinkKind::File, "chime.wav", std::nullopt },
    };
    for (const TCase& c : cases) {
        const TLinkTarget target = ClassifyLink(c.Link, c.BaseHref, Path("index.htm"), Folders);
        EXPECT_EQ(target.Kind, c.Kind) << c.Link;
        EXPECT_EQ(target.FileName, c.File.empty() ? "" : Path(c.File)) << c.Link;
        EXPECT_EQ(target.AnchorKey, c.AnchorKey) << c.Link;
    }
}

TEST_F(SiteCheckLinksTest, DriveLettersAreNoScheme)
{
    const TLinkTarget target = ClassifyLink("C:\\SITE\\PAGE.HTM", "", Path("index.htm"), Folders);
    EXPECT_EQ(target.Kind, TLinkKind::Page);
    EXPECT_EQ(target.FileName, "/SITE/PAGE.HTM");
}
