/*
 * Loads sprite sheets and single images through the shared caches and checks where each frame lies
 * in its texture, where it lies in the untrimmed picture and which quad a sprite draws for it.
 * Other cases cover absent or broken input, which must leave an empty sprite or cache and not a
 * failure, and how long textures stay cached. The last test reads image sizes straight from header
 * bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ContentFixture.h"
#include "engine/content/ImageInfo.h"
#include "engine/content/Sprite.h"
#include "engine/content/SpriteFrameCache.h"

namespace {

using content_test::ContentTest;
using engine::Rect;
using engine::RenderKind;
using engine::SpriteFrameCache;
using engine::Vec2;

void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.origin.x, x);
    EXPECT_FLOAT_EQ(r.origin.y, y);
    EXPECT_FLOAT_EQ(r.size.width, w);
    EXPECT_FLOAT_EQ(r.size.height, h);
}

// The tolerance is absolute because these points have been through a node's transform, where an
// exact 0 may come out as a tiny remainder. The relative comparison used in expectRect would
// reject that.
void expectPoint(Vec2 p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-4);
    EXPECT_NEAR(p.y, y, 1e-4);
}

class SpriteSheetTest : public ContentTest {};

TEST_F(SpriteSheetTest, UprightTrimmedFrameSitsWhereItsUntrimmedPictureWas) {
    loadTestSheet();
    engine::SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName("test/upright.png");
    ASSERT_NE(f, nullptr);
    // The picture is 50 by 40 and the part kept is 40 by 20, so the local rectangle starts at (50
    // - 40) / 2 + 3 = 8 across and (40 - 20) / 2 - 2 = 8 up.
    EXPECT_EQ(f->getOriginalSize(), engine::Size(50, 40));
    EXPECT_FALSE(f->isRotated());
    // offset {3,-2} is y up: 10 px of trimming split evenly, then moved.
    expectRect(f->getLocalRect(), 8, 8, 40, 20);
    // Texture coordinates are pixels divided by the texture's size, here 128 by 64, so the frame
    // is stored at pixel (2, 4).
    expectRect(f->getUvRect(), 2.0f / 128, 4.0f / 64, 40.0f / 128, 20.0f / 64);
    ASSERT_NE(f->getTexture(), nullptr);
    EXPECT_EQ(f->getTexture()->getPixelWidth(), 128);
    EXPECT_EQ(f->getTexture()->getPixelHeight(), 64);
    std::string name = f->getTexture()->getName();
    EXPECT_NE(name.find("sheets/test_sheet.png"), std::string::npos) << name;
}

TEST_F(SpriteSheetTest, RotatedFrameIsTurnedBackWhenDrawn) {
    loadTestSheet();
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("test/rotated.png");
    ASSERT_TRUE(sprite->getSpriteFrame());
    EXPECT_TRUE(sprite->getSpriteFrame()->isRotated());
    // The size is that of the upright picture, although the pixels are stored lying on their side.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(30, 60));
    // With the anchor at the bottom-left corner, the quad's corners can be read directly as
    // positions in the picture.
    sprite->setAnchorPoint({0, 0});
    engine::RenderQueue q = render(sprite);
    ASSERT_EQ(q.size(), 1u);
    // The reference points into q, so the queue has to stay in scope while it is used.
    const engine::RenderCommand& c = q.commands()[0];
    EXPECT_EQ(c.kind, RenderKind::TexturedQuad);
    // Stored 60 wide and 30 tall in the texture.
    expectRect(c.uv, 64.0f / 128, 0, 60.0f / 128, 30.0f / 64);
    // The texture's bottom-left corner shows the picture's bottom-right corner, and on round.
    expectPoint(c.corners[0], 30, 0);
    expectPoint(c.corners[1], 30, 60);
    expectPoint(c.corners[2], 0, 60);
    expectPoint(c.corners[3], 0, 0);
}

TEST_F(SpriteSheetTest, Format3SheetsWithAliases) {
    // The alias counts as a frame of its own, which makes two, and both names must give the same
    // geometry.
    EXPECT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("sheets/format3.plist"), 2u);
    for (const char* name : {"f3/turned.png", "f3/alias.png"}) {
        engine::SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_TRUE(f->isRotated());
        EXPECT_EQ(f->getOriginalSize(), engine::Size(16, 26));
        expectRect(f->getLocalRect(), 3, 2, 12, 24);
        // The sides are swapped: the picture is 12 wide and 24 tall, but the texture holds it 24
        // wide and 12 tall.
        expectRect(f->getUvRect(), 4.0f / 32, 4.0f / 32, 24.0f / 32, 12.0f / 32);
    }
}

TEST_F(SpriteSheetTest, MissingFramesAndSheetsDrawNothingAndFailNothing) {
    loadTestSheet();
    EXPECT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("sheets/nothing.plist"), 0u);
    EXPECT_EQ(SpriteFrameCache::instance().getSpriteFrameByName("image/plist/none.png"), nullptr);
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("image/plist/none.png");
    // A missing frame still gives a sprite, so callers get an object to place even when there is
    // nothing to draw.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(render(sprite).size(), 0u);
    // Switching a sprite to a missing frame blanks it instead of keeping a stale picture.
    sprite->setSpriteFrame("test/upright.png");
    EXPECT_EQ(render(sprite).size(), 1u);
    sprite->setSpriteFrame("gone.png");
    EXPECT_EQ(render(sprite).size(), 0u);
}

TEST_F(SpriteSheetTest, ASheetCannotPointItsImageOutOfItsFolder) {
    // The sheet is accepted along with its frame. Just the image path is changed, losing its ".."
    // and ending up in the sheet's own folder.
    ASSERT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("sheets/escape.plist"), 1u);
    engine::SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName("escape/x.png");
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->getTexture(), nullptr);
    std::string name = f->getTexture()->getName();
    EXPECT_EQ(name.find(".."), std::string::npos) << name;
    EXPECT_NE(name.find("sheets/escape.png"), std::string::npos) << name;
}

TEST_F(SpriteSheetTest, BrokenSheetIsReportedOnceAndAddsNothing) {
    // One capture spans both loads, so a second report would show up in it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("sheets/broken.plist"), 0u);
    EXPECT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("sheets/broken.plist"), 0u);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("broken.plist"), std::string::npos) << err;
    // The first and last occurrence are the same only if there is one. The check before it is
    // needed too, since both searches would also agree if the name were absent.
    EXPECT_EQ(err.find("broken.plist"), err.rfind("broken.plist")) << "reported twice: " << err;
    EXPECT_EQ(SpriteFrameCache::instance().size(), 0u);
}

TEST_F(SpriteSheetTest, ImageFilesServeAsWholeFrames) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "vellomar-content-image";
    fs::create_directories(dir / "image");
    // The header of a 3 × 5 PNG: signature and IHDR are all a size needs.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0,
                                 0,    13,  'I', 'H', 'D',  'R',  0,    0,    0, 3,
                                 0,    0,   0,   5,   8,    6,    0,    0,    0};
    // The stream is a temporary, so it is closed and its bytes are written out by the end of this
    // statement, before the sprite looks for the file.
    std::ofstream(dir / "image/small.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png), sizeof png);
    engine::FileSystem::instance().addSearchPath(dir.string(), true);

    engine::Sprite* sprite = engine::Sprite::createWithFile("image/small.png");
    ASSERT_TRUE(sprite->getSpriteFrame());
    // PNG sizes are four bytes each, highest first: 0, 0, 0, 3 is the width and 0, 0, 0, 5 the
    // height. No pixel data follows, so the size has to come from the header alone.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(3, 5));
    // Asking for the same name returns the texture the sprite already uses, not a second one.
    EXPECT_EQ(engine::TextureCache::instance().getTexture("image/small.png"),
              sprite->getSpriteFrame()->getTexture());
    sprite = nullptr;
    fs::remove_all(dir);
}

TEST_F(SpriteSheetTest, UnusedTexturesCanBeDropped) {
    loadTestSheet();
    // A counted reference keeps the sprite alive across the steps below, when the pool drops its
    // own.
    engine::RefPtr<engine::Sprite> sprite =
        engine::Sprite::createWithSpriteFrameName("test/upright.png");
    EXPECT_EQ(engine::TextureCache::instance().size(), 1u);
    // This takes away the cache's hold on the frames, so from here the texture depends on the
    // sprite alone.
    SpriteFrameCache::instance().removeSpriteFrames();
    app().step();  // the frame's pool lets go of what it held
    engine::TextureCache::instance().removeUnusedTextures();
    EXPECT_EQ(engine::TextureCache::instance().size(), 1u) << "the sprite still draws it";
    sprite = nullptr;
    app().step();
    engine::TextureCache::instance().removeUnusedTextures();
    EXPECT_EQ(engine::TextureCache::instance().size(), 0u);
}

TEST(ImageInfoTest, ReadsPngAndJpegHeaders) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                     'I',  'H', 'D', 'R', 0,    0,    2,    208,  0, 0, 5, 0};
    auto size = engine::readImageSize(png);
    ASSERT_TRUE(size);
    // Each size is read highest byte first: 2 × 256 + 208 = 720 and 5 × 256 + 0 = 1280.
    EXPECT_EQ(size->width, 720);
    EXPECT_EQ(size->height, 1280);
    // SOI, an APP0 segment of 4 bytes, then SOF0 with height 1280 and width 720.
    std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0,  0xFF,
                                      0xC0, 0,    17,   8,    5, 0, 2, 208};
    // A segment's length includes its own two bytes, so 4 covers the length and two more, and the
    // next marker follows directly. SOF0 stores the height before the width, the reverse of PNG.
    // The data stops right after the width, so the reader must not insist on the whole 17-byte
    // segment.
    size = engine::readImageSize(jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 720);
    EXPECT_EQ(size->height, 1280);
    // Three bytes that match neither signature give no size.
    EXPECT_FALSE(engine::readImageSize({1, 2, 3}));
}

}  // namespace
