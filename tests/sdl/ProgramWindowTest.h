#pragma once

// A window test that runs one of the programs on the private X server: where its screenshot
// and its progress folder go, made fresh for each case and removed after it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "WindowHarness.h"
#include "XvfbServer.h"

namespace vellomar::testing {

template <class Base = ::testing::Test>
class ProgramWindowTest : public Base {
protected:
    // Skips the case without Xvfb; otherwise names the screenshot and makes the progress
    // folder, both after `prefix` and the case's `name` (cases run as parallel processes).
    void prepare(const std::string& prefix, const std::string& name) {
        if (!XvfbServer::available()) {
            GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb)";
        }
        ASSERT_TRUE(server().running()) << server().error();
        const std::string pid = std::to_string(getpid());
        shot_ = std::filesystem::temp_directory_path() / (prefix + "-" + name + "-" + pid + ".png");
        data_ = std::filesystem::temp_directory_path() / (prefix + "-data-" + name + "-" + pid);
        std::filesystem::create_directories(data_);
    }
    void TearDown() override {
        if (!shot_.empty()) {
            std::filesystem::remove(shot_);
        }
        if (!data_.empty()) {
            std::filesystem::remove_all(data_);
        }
    }
    static XvfbServer& server() { return WindowHarness::server(); }

    std::filesystem::path shot_;
    std::filesystem::path data_;
};

}  // namespace vellomar::testing
