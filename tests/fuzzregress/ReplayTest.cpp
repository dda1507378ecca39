// Every input a fuzz target once failed on, fed again to that target's own
// entry point: a fault that comes back traps, or the sanitizers report it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

std::vector<std::string> KeptInputs()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TESS_FUZZ_INPUTS)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class KeptInput : public testing::TestWithParam<std::string> { };

TEST_P(KeptInput, RunsClean)
{
    std::ifstream file(std::filesystem::path(TESS_FUZZ_INPUTS) / GetParam(), std::ios::binary);
    ASSERT_TRUE(file);
    const std::vector<uint8_t> bytes(
        (std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // 0: the target took the input (it is within the target's size cap).
    EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInput, testing::ValuesIn(KeptInputs()),
    [](const testing::TestParamInfo<std::string>& info) {
        std::string name = info.param;
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

} // namespace
