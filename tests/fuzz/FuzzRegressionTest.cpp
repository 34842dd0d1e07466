// Every input that once crashed, leaked, hung or misbehaved in a harness (found by `make
// fuzz`, or written by hand for a fault found otherwise) is kept under
// tests/data/fuzz/<harness>/ and replayed here through the harness itself under the test
// build's sanitizers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzRegression : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzRegression, KeptInputsRunCleanly) {
    const fs::path dir = fs::path(VELLOMAR_TEST_DATA) / "fuzz" / std::string(GetParam().name);
    if (!fs::exists(dir)) {
        GTEST_SKIP() << "no kept inputs for " << GetParam().name;
    }
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(dir)) {
        inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        const std::vector<std::uint8_t> bytes = readBytes(input);
        GetParam().run(fuzz::Input(bytes.data(), bytes.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Harnesses, FuzzRegression, ::testing::ValuesIn(
                             fuzz::targets().begin(), fuzz::targets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
