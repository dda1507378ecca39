/*
 * Checks that only regular files are opened, directly or through a link, and that reading never
 * goes past the size found at opening. The fixture gives each test a folder of its own and removes
 * it afterwards. Opening is tried in a child process, because a plain open of a pipe without a
 * writer can wait forever and would hang the whole test program.
 */
#include "surface/RegularFile.h"
#include "support/ChildRun.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Folder = fs::path(testing::TempDir())
            / ("regular-"
                + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run may have left, since mkfifo, mknod and bind fail on
        // names that exist.
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT has left the test early, which is why the
        // descriptor is a member and may still be -1.
        if (Socket >= 0) {
            ::close(Socket);
        }
        fs::remove_all(Folder);
    }

    std::string Path(const char* name) const { return (Folder / name).string(); }

    fs::path Folder;
    int Socket = -1;
};

enum TOutcome { Opened = 10, NotRegular = 11, Failed = 12 };

int Outcome(const std::string& fileName)
{
    const TRegularFile file(fileName);
    // Failed covers what is neither open nor refused for its kind, such as a missing file.
    return file.IsOpen() ? Opened : file.NotRegular() ? NotRegular : Failed;
}

TEST_F(RegularFileTest, OnlyRegularFilesAreOpenedAndNothingBlocks)
{
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before it is opened for reading.
    std::ofstream(Path("page.htm")) << "<P>text";
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mknod(Path("null").c_str(), S_IFCHR | 0600, makedev(1, 3)), 0) << "needs root";
    fs::create_directory(Folder / "folder");
    fs::create_symlink(Folder / "fifo", Folder / "link-to-fifo");
    fs::create_symlink(Folder / "page.htm", Folder / "link-to-page");
    Socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = Path("socket");
    // The path must be shorter than the fixed array, so that the zeroed address keeps a
    // terminating zero after the copy.
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    struct Case {
        const char* Name;
        int Expected;
    };
    const Case cases[] = {
        { "page.htm", Opened },
        { "link-to-page", Opened },
        { "fifo", NotRegular },
        { "link-to-fifo", NotRegular },
        { "null", NotRegular },
        { "folder", NotRegular },
        { "socket", NotRegular },
        { "missing", Failed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string name = Path(c.Name);
        const TChildRun run = RunInChild([&name] { return Outcome(name); });
        ASSERT_TRUE(run.Finished) << "blocked or crashed";
        EXPECT_EQ(run.Result, c.Expected);
    }
    EXPECT_EQ(TRegularFile(Path("missing")).Error(), ENOENT);
    // The refused pipe and device must still be there, neither replaced nor removed.
    EXPECT_TRUE(fs::is_fifo(Folder / "fifo"));
    EXPECT_TRUE(fs::is_character_file(Folder / "null"));
}

TEST_F(RegularFileTest, ReadingStopsAtTheSizeWhenOpened)
{
    const std::string name = Path("growing.txt");
    std::ofstream(name) << "0123456789";
    TRegularFile file(name);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Size(), 10u);
    std::ofstream(name, std::ios::app) << std::string(5000, 'x');
    std::vector<char> buffer(4);
    std::string read;
    // The buffer holds 4 bytes, so the 10 bytes need several reads, and the limit must hold over
    // their sum.
    for (std::ptrdiff_t count; (count = file.Read(buffer.data(), buffer.size())) > 0;) {
        read.append(buffer.data(), static_cast<std::size_t>(count));
    }
    EXPECT_EQ(read, "0123456789");
    EXPECT_EQ(file.Read(buffer.data(), buffer.size()), 0);

    // A file cut short while read ends where it ends.
    TRegularFile cut(name);
    // Opened after the append, this one sees 10 + 5000 bytes.
    ASSERT_EQ(cut.Size(), 5010u);
    fs::resize_file(name, 3);
    std::vector<char> all(6000);
    // 5010 bytes were promised but 3 are left; the read returns those, and the next one reports
    // the end, not an error.
    EXPECT_EQ(cut.Read(all.data(), all.size()), 3);
    EXPECT_EQ(cut.Read(all.data(), all.size()), 0);
}

} // namespace
