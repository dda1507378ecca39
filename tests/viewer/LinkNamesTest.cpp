#include "viewer/LinkNames.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(LinkNames, LinkToFileName)
{
    struct Case {
        const char* Text;
        const char* Expected;
    };
    const Case cases[] = {
        { "page.html", "page.htm" },
        { "PAGE.HTML", "PAGE.HTML" }, // no "/": the case stays, and ".HTML" is not ".html"
        { "Page.Htm", "Page.Htm" },
        { "a.html.html", "a.htm.html" }, // only the first
        { "sub/page.html", "sub\\page.htm" },
        { "Sub/Page.HTML", "sub\\page.html" }, // lower-cased after the ".html" test
        { "file:///c|/web/a.htm", "c:\\web\\a.htm" },
        { "FILE:///C|/WEB/A.HTM", "c:\\web\\a.htm" },
        { "file://c|/web/a.htm", "c:\\web\\a.htm" },
        { "file:///a/file:///b", "a\\file:\\\\\\b" }, // only the first URL prefix goes
        { "http://host/x.htm", "http:\\\\host\\x.htm" },
        { "a|b/c", "a:b\\c" },
        { "a|b", "a|b" }, // without "/" nothing else changes
        { "", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinkToFileName(c.Text), c.Expected) << c.Text;
    }
}

TEST(LinkNames, ReplaceCharReplacesEveryOccurrence)
{
    struct Case {
        const char* Text;
        char From;
        char To;
        const char* Expected;
    };
    const Case cases[] = {
        { "a/b//c/", '/', '\\', "a\\b\\\\c\\" },
        { "none", '/', '\\', "none" },
        { "same", 'a', 'a', "same" }, // must not loop for ever
        { "", 'a', 'b', "" },
    };
    for (const Case& c : cases) {
        std::string text = c.Text;
        ReplaceChar(text, c.From, c.To);
        EXPECT_EQ(text, c.Expected) << c.Text;
    }
}

TEST(LinkNames, LinkExtensionAndOtherSchemes)
{
    struct Case {
        const char* Name;
        const char* Extension;
        bool OtherScheme;
    };
    const Case cases[] = {
        { "page.htm", ".HTM", false },
        { "Sound.Wav", ".WAV", false },
        { "page.html", ".HTML", false },
        { "a.longer", ".LONG", false }, // five characters with the dot
        { "dir.d/name", "", false }, // the dot of a folder is not the name's
        { "c:name", "", false },
        { "c:\\run.exe", ".EXE", false }, // a drive letter is no scheme
        { "file:///c|/a.htm", ".HTM", false },
        { "http://host/x.htm", ".HTM", true },
        { "mailto:someone", "", true },
        { "", "", false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinkExtension(c.Name), c.Extension) << c.Name;
        EXPECT_EQ(HasOtherScheme(c.Name), c.OtherScheme) << c.Name;
    }
}

TEST(LinkNames, LinkTargetDosNameFollowsDriveDosPathBaseAndFolder)
{
    struct Case {
        const char* Name;
        const char* Base;
        const char* Shown;
        const char* Expected;
    };
    const Case cases[] = {
        { "sub/page.html", "", "C:\\WEB\\INDEX.HTM", "C:\\WEB\\sub\\page.htm" },
        { "file:///c|/web/a.htm", "", "C:\\WEB\\INDEX.HTM", "c:\\web\\a.htm" },
        { "file:///c|/web/a.htm", "file:///d|/other/", "C:\\X.HTM", "c:\\web\\a.htm" },
        { "file:///c|/web/a.htm", "DosPath", "", "c:\\web\\a.htm" },
        { "d:\\pics\\x.gif", "file:///c|/site/", "C:\\WEB\\INDEX.HTM", "d:\\pics\\x.gif" },
        { "a.htm", "DosPath", "C:\\WEB\\INDEX.HTM", "a.htm" },
        { "a.htm", "dospath", "C:\\WEB\\INDEX.HTM", "a.htm" },
        { "a.htm", "DOSPATH", "", "a.htm" },
        { "a.htm", "file:///c|/site/", "C:\\WEB\\INDEX.HTM", "c:\\site\\a.htm" },
        { "a.htm", "C:\\SITE\\", "C:\\WEB\\INDEX.HTM", "C:\\SITE\\a.htm" },
        { "a.htm", "", "C:INDEX.HTM", "C:a.htm" },
        { "a.htm", "", "", "a.htm" },
        { "Sub\\A.HTM", "", "", "Sub\\A.HTM" },
        { "img/A.gif", "", "/home/a/Web/index.htm", "/home/a/Web/img\\a.gif" },
        // A file URL of a root path keeps its root and ignores the page.
        { "file:///home/a/page.htm", "", "C:\\WEB\\INDEX.HTM", "\\home\\a\\page.htm" },
        { "a.htm", "file:///home/a/site/", "C:\\WEB\\INDEX.HTM", "\\home\\a\\site\\a.htm" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " | " + c.Base + " | " + c.Shown);
        EXPECT_EQ(LinkTargetDosName(c.Name, c.Base, c.Shown), c.Expected);
    }
}

TEST(LinkNames, NativeFileNameMapsDrivesToTheRoot)
{
    // None of these exist, so they come back as written.
    struct Case {
        const char* Dos;
        const char* Expected;
    };
    const Case cases[] = {
        { "c:\\tess-none\\a.htm", "/tess-none/a.htm" },
        { "C:tess-none.htm", "/tess-none.htm" },
        { "\\tess-none\\x", "/tess-none/x" },
        { "tess-none\\a.htm", "tess-none/a.htm" },
        { "tess-none.htm", "tess-none.htm" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NativeFileName(c.Dos), c.Expected) << c.Dos;
    }
}

// A small site in a folder of its own; the current folder is restored.
class LinkFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        Saved = fs::current_path();
        Root = fs::temp_directory_path() / ("tess-links-" + std::to_string(::getpid()));
        fs::create_directories(Root / "Web" / "Images");
        for (const char* file : { "Web/index.htm", "Web/Images/Photo.JPG", "Web/Notes.html",
                 "Web/both.htm", "Web/both.html", "Web/Twin.gif", "Web/twin.GIF" }) {
            std::ofstream(Root / file) << "x";
        }
        Shown = (Root / "Web" / "index.htm").string();
    }
    void TearDown() override
    {
        fs::current_path(Saved);
        fs::remove_all(Root);
    }

    std::string At(const char* relative) const { return (Root / relative).string(); }

    fs::path Saved;
    fs::path Root;
    std::string Shown;
};

TEST_F(LinkFiles, NamesFindTheirFileIgnoringCase)
{
    struct Case {
        const char* Name;
        const char* Expected; // under Root
    };
    const Case cases[] = {
        { "images/Photo.JPG", "Web/Images/Photo.JPG" }, // lower-cased by the rule
        { "IMAGES\\PHOTO.JPG", "Web/Images/Photo.JPG" }, { "index.htm", "Web/index.htm" },
        { "notes.html", "Web/Notes.html" }, // only the .html file is there
        { "both.html", "Web/both.htm" }, // the rule's .htm when it exists
        { "TWIN.Gif", "Web/Twin.gif" }, // the first of two in sorted order
        { "images/missing.gif", "Web/Images/missing.gif" },
        { "Nowhere/At/All.gif", "Web/nowhere/at/all.gif" }, // as the rule wrote it
    };
    TFolderListings shared;
    for (const Case& c : cases) {
        EXPECT_EQ(LinkTargetFileName(c.Name, "", Shown), At(c.Expected)) << c.Name;
        EXPECT_EQ(LinkTargetFileName(c.Name, "", Shown, shared), At(c.Expected)) << c.Name;
    }
}

// Listings shared by the names of one check or one load read each folder
// once: a file made afterwards is found only by fresh listings.
TEST_F(LinkFiles, SharedListingsReadEachFolderOnce)
{
    TFolderListings shared;
    EXPECT_EQ(LinkTargetFileName("late.gif", "", Shown, shared), At("Web/late.gif"));
    EXPECT_EQ(LinkTargetFileName("images/LATE.GIF", "", Shown, shared), At("Web/Images/late.gif"));
    std::ofstream(Root / "Web" / "Late.gif") << "x";
    std::ofstream(Root / "Web" / "Images" / "Late.gif") << "x";
    EXPECT_EQ(LinkTargetFileName("late.gif", "", Shown, shared), At("Web/late.gif"));
    EXPECT_EQ(LinkTargetFileName("late.gif", "", Shown), At("Web/Late.gif"));
    // A name as written is looked at on its own, without the listing.
    EXPECT_EQ(LinkTargetFileName("Late.gif", "", Shown, shared), At("Web/Late.gif"));
    shared.Clear();
    EXPECT_EQ(LinkTargetFileName("late.gif", "", Shown, shared), At("Web/Late.gif"));
    EXPECT_EQ(LinkTargetFileName("images/LATE.GIF", "", Shown, shared), At("Web/Images/Late.gif"));

    EXPECT_EQ(shared.FindIgnoringCase(Root / "Web", "TWIN.GIF"), "Twin.gif");
    EXPECT_EQ(shared.FindIgnoringCase(Root / "Web", "none.gif"), "");
    EXPECT_EQ(shared.FindIgnoringCase(Root / "missing", "twin.gif"), "");
}

TEST_F(LinkFiles, FileUrlOfARootPathReachesThatFile)
{
    const std::string url = "file://" + At("WEB/images/photo.jpg");
    EXPECT_EQ(LinkTargetFileName(url, "", "C:\\OTHER\\PAGE.HTM"), At("Web/Images/Photo.JPG"));
    EXPECT_EQ(LinkTargetFileName("Images/Photo.JPG", "file://" + At("web/"), ""),
        At("Web/Images/Photo.JPG"));
}

TEST_F(LinkFiles, DosPathAndNoShownFileAreRelativeToTheCurrentFolder)
{
    fs::current_path(Root / "Web");
    EXPECT_EQ(LinkTargetFileName("images/photo.jpg", "DosPath", Shown), "Images/Photo.JPG");
    EXPECT_EQ(LinkTargetFileName("INDEX.HTM", "", ""), "index.htm");
    EXPECT_EQ(LinkTargetFileName("gone.htm", "", ""), "gone.htm");
}

} // namespace
