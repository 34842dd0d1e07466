/*
 * Feeds the layout, property list and skeleton readers input nested far too deeply, or with
 * impossible frame rates, and checks that each refuses it with a message. Layouts and property
 * lists are parsed straight from strings, while skeletons are loaded by path, so their fixture
 * writes files into a temporary directory and makes that the only search path. A reader that
 * recursed without a limit would crash the whole test program here rather than fail one check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "ContentFixture.h"
#include "engine/content/LayoutPrototype.h"
#include "engine/content/Plist.h"
#include "engine/content/SkeletonAnimation.h"

namespace {

// The count must not be negative: the cast in the reserve call would turn it into an enormous
// size.
std::string repeated(const std::string& piece, int times) {
    std::string out;
    out.reserve(piece.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// Every content reader parses files that artists' tools or broken downloads produce. A file
// nested far deeper than any real one is refused with a message, never a stack overflow.
TEST(NestingLimitTest, DeepLayoutsAreRefusedWithThePath) {
    // The first two texts are never closed, so the depth must be noticed on the way down, before
    // the missing end is. The second alternates objects and arrays, so both have to count. The
    // third is balanced, leaving its depth as the fault to report.
    for (const std::string& json : {"{\"children\":" + std::string(300000, '['),
                                    repeated("{\"name\":\"n\",\"children\":[", 50000),
                                    std::string(100000, '[') + std::string(100000, ']')}) {
        std::string error;
        EXPECT_EQ(engine::parseLayout(json, "dialog/Deep.csb", &error), nullptr);
        EXPECT_NE(error.find("dialog/Deep.csb"), std::string::npos) << error;
        EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
    }
}

TEST(NestingLimitTest, DeepPropertyListsAreRefused) {
    for (const std::string& xml :
         {"<plist>" + repeated("<array>", 50000), "<plist>" + repeated("<dict><key>k</key>", 50000),
          "<plist>" + repeated("<array>", 100) + repeated("</array>", 100) + "</plist>"}) {
        std::string error;
        EXPECT_FALSE(engine::parsePlist(xml, &error));
        EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;
    }
    // The nesting real files use still reads.
    EXPECT_TRUE(engine::parsePlist("<plist>" + repeated("<array>", 10) + repeated("</array>", 10) +
                                   "</plist>"));
}

class NestingLimitFiles : public content_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("vellomar-nesting-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "spine");
        engine::FileSystem::instance().setSearchPaths({dir_.string()});
    }
    void TearDown() override {
        // The base tear-down runs while the directory still exists; the files are removed last.
        ContentTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // reader opens the file. Any subdirectory in the name must already exist.
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    std::filesystem::path dir_;
};

TEST_F(NestingLimitFiles, DeepSkeletonIsRefusedWithItsPath) {
    write("spine/deep.json", "{\"animations\":" + std::string(300000, '['));
    write("spine/deep.atlas", "");
    std::string error;
    EXPECT_EQ(engine::loadSkeletonData("spine/deep.json", "spine/deep.atlas", &error), nullptr);
    EXPECT_NE(error.find("spine/deep.json"), std::string::npos) << error;
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
}

}  // namespace

namespace {

// Frame indices are time x fps: a rate far beyond any animation's is refused by name.
TEST_F(NestingLimitFiles, SkeletonFrameRatesBeyondAnyAnimationAreRefused) {
    int n = 0;
    // The cases cover both ends of the range: 0 and -5 are too low, 1e39 is more than a float can
    // hold, and 1e12 fits in a float but is still refused, so a check for infinity would not be
    // enough.
    for (const char* fps : {"1e39", "0", "-5", "1e12"}) {
        // Skeletons are cached by path: one file per case.
        const std::string name = "spine/fast" + std::to_string(++n);
        write(name + ".json",
              std::string(R"({"animations":{"run":{"fps":)") + fps + R"(,"frames":["a"]}}})");
        write(name + ".atlas", "");
        std::string error;
        EXPECT_EQ(engine::loadSkeletonData(name + ".json", name + ".atlas", &error), nullptr);
        EXPECT_NE(error.find(name + ".json: animation \"run\": \"fps\" must be above 0"),
                  std::string::npos)
            << error;
    }
}

}  // namespace
