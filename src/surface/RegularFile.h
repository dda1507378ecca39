#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A file opened for reading only when it is a regular file. A folder, FIFO,
// socket or device is never read: it is refused before anything could block on
// it (looked at before it is opened, and opened without blocking and looked at
// again, in case it was swapped in between). Reading stops at the size the file
// had when it was opened, so a file that grows meanwhile still ends.
class TRegularFile {
public:
    TRegularFile() = default;
    explicit TRegularFile(const std::string& fileName);
    ~TRegularFile();
    TRegularFile(TRegularFile&& other) noexcept;
    TRegularFile& operator=(TRegularFile&& other) noexcept;
    TRegularFile(const TRegularFile&) = delete;
    TRegularFile& operator=(const TRegularFile&) = delete;

    bool IsOpen() const { return FDescriptor >= 0; }
    // Not opened because the name is there but is no regular file.
    bool NotRegular() const { return FNotRegular; }
    // The error number of a failed open or read; 0 when there was none.
    int Error() const { return FError; }
    // The size when opened.
    uint64_t Size() const { return FSize; }

    // Up to count bytes, never past Size(); 0 at the end, -1 after a read
    // error (see Error()).
    std::ptrdiff_t Read(void* buffer, std::size_t count);
    void Close();

private:
    int FDescriptor = -1;
    uint64_t FSize = 0;
    uint64_t FLeft = 0;
    int FError = 0;
    bool FNotRegular = false;
};
