#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Every page (.htm, .html) of the test fixtures and of the sample site, in
// name order. The folders come from the test programs' build definitions.
inline std::vector<std::filesystem::path> FixturePages()
{
    std::vector<std::filesystem::path> pages;
    for (const char* folder : { TESS_FIXTURES, TESS_SOURCE_DIR "/examples" }) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".htm" || extension == ".html")) {
                pages.push_back(entry.path());
            }
        }
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}
