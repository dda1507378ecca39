#include "images/PictureFiles.h"

#include "images/ImageLibrary.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

// The file itself, links and steps resolved. A name that does not reach a
// file keeps its own entry: made lexically equal to a good one, it would
// otherwise take the good one's picture, or give it its failure.
std::string CanonicalName(const std::string& fileName)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(fileName, error);
    return error ? fileName : canonical.string();
}

int64_t Megabytes(int64_t bytes)
{
    return bytes >> 20;
}

} // namespace

TBitmap TPictureFiles::Read(const std::string& fileName)
{
    std::string key = CanonicalName(fileName);
    if (const auto known = FFiles.find(key); known != FFiles.end()) {
        return known->second;
    }
    const bool refusedBefore = Budget.Refused();
    const int64_t usedBefore = Budget.Used();
    TBitmap picture;
    {
        TPictureBudgetScope scope(Budget);
        picture = ReadImageFile(fileName);
    }
    if (!picture.Assigned()) {
        Budget.GiveBack(Budget.Used() - usedBefore);
    }
    if (Budget.Refused() && !refusedBefore) {
        std::cerr << "tessalyn: pictures over the memory budget of " << Megabytes(Budget.Limit())
                  << " MB for one page are not shown, from " << fileName << " on\n";
    }
    FFiles.emplace(std::move(key), picture);
    return picture;
}

void TPictureFiles::Clear()
{
    FFiles.clear();
    Budget.Reset();
}
