/*
 * Loads each sprite sheet the game adds at start-up from the real build output and checks what the
 * shared frame cache then holds. The fixture starts each test with default search paths and empty
 * caches, and skips it when the art step has left no sheets. The tests then go from sheet path to
 * cached frame to texture, checking sizes, names and the texture regions of rotated frames.
 * Because the cache is one shared instance, frame counts mean something only after that clearing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ContentFixture.h"
#include "engine/content/Label.h"
#include "engine/content/Sprite.h"
#include "engine/content/SpriteFrameCache.h"

namespace {

using engine::SpriteFrameCache;

// The sheets the game adds at start-up, as the art generator writes them.
const char* const kSheets[] = {
    "bonus",        "bonus_fog",      "chains",    "count_stone", "effect",  "effect_flower",
    "effect_milk",  "effect_mystery", "fig_atlas", "figures",     "game_ui", "gem_box_effect",
    "genies_atlas", "goodbomb",       "swirl",     "textures",    "mapnav"};

// Reads the real generated assets (when this build has made them) with the real search
// paths: the sheet reader and the generator must agree on the format, rotated frames
// included.
class GeneratedSheetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<engine::HeadlessApp>();
        engine::FileSystem::instance().resetToDefaults();
        content_test::clearContentCaches();
        if (!std::filesystem::exists(std::string(VELLOMAR_GENERATED_ASSETS) +
                                     "/image/plist/figures.plist")) {
            // A skip raised in SetUp keeps the test body from running, but TearDown still runs, so
            // the application made above is released either way.
            GTEST_SKIP() << "the art step has not run in this build";
        }
    }
    void TearDown() override {
        content_test::clearContentCaches();
        app_.reset();
    }
    std::unique_ptr<engine::HeadlessApp> app_;
};

TEST_F(GeneratedSheetsTest, EverySheetLoadsWithItsTexture) {
    for (const char* name : kSheets) {
        std::string path = std::string("image/plist/") + name + ".plist";
        std::size_t before = SpriteFrameCache::instance().size();
        EXPECT_GT(SpriteFrameCache::instance().addSpriteFramesWithFile(path), 0u) << path;
        // The cache itself must grow, not just report frames: a sheet whose frame names all
        // repeated those of earlier sheets would pass the check above and fail here.
        EXPECT_GT(SpriteFrameCache::instance().size(), before) << path;
    }
    engine::SpriteFrame* candy =
        SpriteFrameCache::instance().getSpriteFrameByName("image/plist/figures/fig4.png");
    ASSERT_NE(candy, nullptr);
    EXPECT_EQ(candy->getOriginalSize(), engine::Size(80, 80));
    ASSERT_NE(candy->getTexture(), nullptr);
    EXPECT_GT(candy->getTexture()->getPixelWidth(), 0);
    // The name is searched for the relative path rather than compared whole, so a resolved path
    // with a directory in front also passes.
    EXPECT_NE(candy->getTexture()->getName().find("image/plist/figures.png"), std::string::npos);
}

TEST_F(GeneratedSheetsTest, RotatedFramesKeepTheirUprightSize) {
    for (const char* name : kSheets) {
        SpriteFrameCache::instance().addSpriteFramesWithFile(std::string("image/plist/") + name +
                                                             ".plist");
    }
    int rotated = 0;
    SpriteFrameCache::instance().forEachFrame(
        [&](const std::string& name, const engine::SpriteFrame& f) {
            if (!f.isRotated()) {
                return;
            }
            ++rotated;
            engine::Rect uv = f.getUvRect();
            const engine::Texture* t = f.getTexture();
            ASSERT_NE(t, nullptr) << name;
            // Turned clockwise in the texture: the texture region is as wide as the picture is
            // tall.
            EXPECT_NEAR(uv.size.width * float(t->getPixelWidth()), f.getTrimmedSize().height, 1e-3)
                << name;
            // For example, a picture 80 wide and 60 tall fills 60 x 80 pixels of the texture: the
            // region's width gives back 60, the trimmed height, and its height gives back 80, the
            // trimmed width.
            EXPECT_NEAR(uv.size.height * float(t->getPixelHeight()), f.getTrimmedSize().width, 1e-3)
                << name;
            EXPECT_LE(uv.origin.x + uv.size.width, 1.0f + 1e-6f) << name;
            EXPECT_LE(uv.origin.y + uv.size.height, 1.0f + 1e-6f) << name;
        });
    // Without this count the test would pass with nothing checked if no sheet held a rotated
    // frame.
    EXPECT_GT(rotated, 0);
}

TEST_F(GeneratedSheetsTest, TheGameFontMeasures) {
    if (!engine::FileSystem::instance().exists("Font/BPreplay.ttf")) {
        GTEST_SKIP() << "no game font in this build";
    }
    engine::Label* label = engine::Label::createWithTTF("12345", "Font/BPreplay.ttf", 36);
    EXPECT_GT(label->getContentSize().width, 36);
    EXPECT_GT(label->getContentSize().height, 30);
}

}  // namespace
