/*
 * Checks how logical asset paths are turned into files through an ordered list of search paths.
 * Each test builds a small tree of its own in the temporary folder, with two search paths that
 * share one file name and a file that lies outside both. The file system under test is a single
 * shared instance, so its search paths are set before each test and reset after it. The tests
 * cover reading, refused paths, remembered lookups and folder listings.
 */
#include "engine/core/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder, so tests running side by side do not delete each
        // other's files.
        root_ =
            fs::temp_directory_path() /
            ("vellomar-fs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "first/level");
        fs::create_directories(root_ / "second/level");
        write(root_ / "first/level/a.json", "first");
        write(root_ / "second/level/a.json", "second");
        // The explicit length keeps the zero byte in the middle; without it the string would end
        // after the first b.
        write(root_ / "second/level/b.json", std::string("b\0b", 3));
        // A real file just above the search paths, so refusing "../secret.txt" cannot be mistaken
        // for not finding it.
        write(root_ / "secret.txt", "outside");
        files_.setSearchPaths({(root_ / "first").string(), (root_ / "second").string()});
    }
    void TearDown() override {
        // The instance outlives this test, and without the reset later tests would search folders
        // that are deleted on the next line.
        files_.resetToDefaults();
        fs::remove_all(root_);
    }
    static void write(const fs::path& p, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the bytes are
        // written out before the caller goes on.
        std::ofstream(p, std::ios::binary) << text;
    }

    fs::path root_;
    engine::FileSystem& files_ = engine::FileSystem::instance();
};

TEST_F(FileSystemTest, FirstSearchPathWinsAndLaterOnesFillGaps) {
    EXPECT_EQ(files_.readText("level/a.json").value_or(""), "first");
    EXPECT_EQ(files_.readText("level/b.json").value_or(""), std::string("b\0b", 3));
    EXPECT_EQ(files_.readBytes("level/b.json").value_or(std::vector<uint8_t>{}).size(), 3u);
    EXPECT_FALSE(files_.readText("level/missing.json").has_value());
    EXPECT_FALSE(files_.exists("level"));  // a folder is not a file
}

TEST_F(FileSystemTest, RefusesPathsThatLeaveTheSearchPaths) {
    // Some of these would reach an existing file if handed to the disk: "level//a.json" and
    // "./level/a.json" lead to a.json. They are refused for their form alone.
    for (const char* bad : {"../secret.txt", "level/../../secret.txt", "/etc/passwd", "",
                            "level//a.json", "./level/a.json", "level\\..\\a.json"}) {
        EXPECT_FALSE(engine::FileSystem::isSafeLogicalPath(bad)) << bad;
        EXPECT_FALSE(files_.exists(bad)) << bad;
    }
    EXPECT_TRUE(engine::FileSystem::isSafeLogicalPath("level/a.json"));
}

// Answers are remembered, so the disk is asked once per path; they must not outlive the
// search paths they were found through, and a program that writes assets can have them asked
// again.
TEST_F(FileSystemTest, RememberedAnswersFollowTheSearchPathsAndCanBeForgotten) {
    ASSERT_EQ(files_.readText("level/a.json").value_or(""), "first");
    ASSERT_FALSE(files_.exists("level/c.json"));
    write(root_ / "second/level/c.json", "late");
    EXPECT_FALSE(files_.exists("level/c.json"));  // remembered: the disk is not asked again
    files_.forgetResolvedPaths();
    EXPECT_EQ(files_.readText("level/c.json").value_or(""), "late");

    // No call to forget comes first: changing the search paths must by itself drop the remembered
    // answer from the first folder.
    files_.setSearchPaths({(root_ / "second").string()});
    EXPECT_EQ(files_.readText("level/a.json").value_or(""), "second");
    // With true the path goes to the front of the list, so the first folder wins again.
    files_.addSearchPath((root_ / "first").string(), true);
    EXPECT_EQ(files_.readText("level/a.json").value_or(""), "first");
    ASSERT_NE(files_.resolve("level/a.json"), nullptr);
    EXPECT_EQ(*files_.resolve("level/a.json"), (root_ / "first/level/a.json").string());
    EXPECT_EQ(files_.resolve("level/missing.json"), nullptr);
}

TEST_F(FileSystemTest, ListsAFolderOverEverySearchPathOnce) {
    write(root_ / "first/level/c.txt", "not json");
    fs::create_directories(root_ / "first/level/sub.json");  // a folder, whatever its name
    using List = std::vector<std::string>;
    // a.json lies in both folders but is listed once, and the folder named sub.json is left out
    // despite its ending.
    EXPECT_EQ(files_.listFolder("level", ".json"), (List{"level/a.json", "level/b.json"}));
    EXPECT_EQ(files_.listFolder("level", ""),
              (List{"level/a.json", "level/b.json", "level/c.txt"}));
    EXPECT_EQ(files_.listFolder("missing", ".json"), List{});
    // "../first/level" leads to a folder that exists, so its empty list comes from the refusal and
    // not from a missing folder.
    for (const char* bad : {"..", "../first/level", "/tmp", ""}) {
        EXPECT_EQ(files_.listFolder(bad, ".json"), List{}) << bad;
    }
}

}  // namespace
