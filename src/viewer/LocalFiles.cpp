#include "viewer/LocalFiles.h"

#include <filesystem>
#include <system_error>

bool FileExists(const std::string& fileName)
{
    std::error_code error;
    return !fileName.empty() && std::filesystem::is_regular_file(fileName, error);
}

std::string ExpandFileName(const std::string& fileName)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(fileName, error);
    if (error) {
        return fileName;
    }
    return full.lexically_normal().string();
}
