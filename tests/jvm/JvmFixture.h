#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "JavaVm.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/KeyValueStore.h"
#include "game/host/GGBridge.h"
#include "game/host/HostRuntime.h"
#include "game/progress/GameData.h"
#include "support/FixedWallClock.h"
#include "support/TestStore.h"

namespace jvmtest {

// Standard error of the process while it lives, kept in a file (where the host log of the
// phone library writes); text() reads what was written so far.
class StderrCapture {
public:
    StderrCapture()
        : path_(std::filesystem::path(::testing::TempDir()) /
                ("jvm-stderr-" + std::to_string(::getpid()))) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        std::FILE* file = std::fopen(path_.c_str(), "w");
        ::dup2(::fileno(file), 2);
        std::fclose(file);
    }
    ~StderrCapture() {
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        std::filesystem::remove(path_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    std::string text() const {
        std::fflush(stderr);
        std::ifstream in(path_);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The lines that contain `part`.
    std::vector<std::string> linesWith(const std::string& part) const {
        std::istringstream lines(text());
        std::vector<std::string> found;
        for (std::string line; std::getline(lines, line);) {
            if (line.find(part) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

private:
    std::filesystem::path path_;
    int saved_ = -1;
};

// A headless engine and a fresh progress store around the real VM and the phone library
// (installed as the host runtime by its JNI_OnLoad). Every test ends with the VM's
// checked-mode output free of warnings.
class JvmTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaVm& vm = JavaVm::get();
        ASSERT_NE(vm.env(), nullptr);
        ASSERT_NE(HostRuntime::get(), nullptr) << "JNI_OnLoad did not install the runtime";
        outputStart_ = vm.output().size();
        storeDir_ = testsupport::useFreshStoreDirectory("jvm");
        app_ = std::make_unique<engine::HeadlessApp>();
        resetHost();
        stderr_ = std::make_unique<StderrCapture>();
    }

    void TearDown() override {
        joinHostThreads();
        app_->step();  // posted work of late host threads runs while the engine is there
        stderr_.reset();
        GGBridge::setMoveRewardReceiver({});
        app_.reset();
        GameData::destroyInstance();
        engine::KeyValueStore::getInstance()->setDirectory({});
        std::filesystem::remove_all(storeDir_);
        EXPECT_EQ(JavaVm::get().warningsSince(outputStart_), std::vector<std::string>{});
    }

    // The warnings a test provoked on purpose are not held against it.
    void forgiveWarnings() { outputStart_ = JavaVm::get().output().size(); }

    engine::HeadlessApp& app() { return *app_; }
    const StderrCapture& log() const { return *stderr_; }
    static GameData* data() { return GameData::getInstance(); }

private:
    std::size_t outputStart_ = 0;
    // The lives and the rate prompt count on it, never on how fast the machine runs.
    testsupport::FixedWallClock wallClock_;
    std::filesystem::path storeDir_;
    std::unique_ptr<engine::HeadlessApp> app_;
    std::unique_ptr<StderrCapture> stderr_;
};

}  // namespace jvmtest
