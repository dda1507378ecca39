/*
 * Opens a file for reading after checking its type by name and again by descriptor, then hands out
 * its bytes until the size taken at opening is used up. The constructor reports failure through
 * fields, and the descriptor is stored only after the checks have passed, so -1 means closed,
 * failed or moved from. Moving hands the descriptor over, so that just one object closes it.
 */
#include "surface/RegularFile.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TRegularFile::TRegularFile(const std::string& fileName)
{
    struct stat info { };
    // Looked at first, so that a device is not even opened.
    if (::stat(fileName.c_str(), &info) != 0) {
        FError = errno;
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        FNotRegular = true;
        return;
    }
    // A FIFO put in its place meanwhile would block an open without O_NONBLOCK.
    const int descriptor = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        FError = errno;
        return;
    }
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        FError = errno;
        FNotRegular = FError == 0;
        ::close(descriptor);
        return;
    }
    // Only the open needed the flag; reads go back to ordinary blocking mode.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0) {
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    }
    FDescriptor = descriptor;
    FSize = FLeft = static_cast<uint64_t>(info.st_size);
}

TRegularFile::~TRegularFile()
{
    Close();
}

TRegularFile::TRegularFile(TRegularFile&& other) noexcept
    : FDescriptor(std::exchange(other.FDescriptor, -1))
    , FSize(other.FSize)
    , FLeft(other.FLeft)
    , FError(other.FError)
    , FNotRegular(other.FNotRegular)
{
}

TRegularFile& TRegularFile::operator=(TRegularFile&& other) noexcept
{
    if (this != &other) {
        // The descriptor held so far would leak if it were overwritten while open.
        Close();
        FDescriptor = std::exchange(other.FDescriptor, -1);
        FSize = other.FSize;
        FLeft = other.FLeft;
        FError = other.FError;
        FNotRegular = other.FNotRegular;
    }
    return *this;
}

std::ptrdiff_t TRegularFile::Read(void* buffer, std::size_t count)
{
    if (FDescriptor < 0 || FLeft == 0) {
        return 0;
    }
    // With 10 bytes left of the opening size, a request for 4096 asks for 10.
    if (count > FLeft) {
        count = static_cast<std::size_t>(FLeft);
    }
    for (;;) {
        const ssize_t got = ::read(FDescriptor, buffer, count);
        if (got >= 0) {
            // A file cut short meanwhile ends where it ends now.
            FLeft = got == 0 ? 0 : FLeft - static_cast<uint64_t>(got);
            return got;
        }
        // A read interrupted by a signal before any byte came is simply tried again.
        if (errno != EINTR) {
            FError = errno;
            return -1;
        }
    }
}

void TRegularFile::Close()
{
    if (FDescriptor >= 0) {
        ::close(FDescriptor);
        FDescriptor = -1;
    }
}
