#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/KeyValueStore.h"

namespace testsupport {

// A fresh, empty folder for the running test's progress store, named after `prefix`, the
// suite, the test and the process (parallel ctest runs never share one), with the store
// pointed at it.
inline std::filesystem::path useFreshStoreDirectory(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      (prefix + "-" + info->test_suite_name() + "-" + info->name() +
                                       "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::KeyValueStore::getInstance()->setDirectory(dir.string());
    return dir;
}

}  // namespace testsupport
