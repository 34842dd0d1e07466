#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "WindowHarness.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::Rect;
using engine::RenderQueue;
using engine::Transform;
using vellomar::testing::describe;
using vellomar::testing::Image;
using vellomar::testing::near;
using vellomar::testing::WindowHarness;

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kMagenta{255, 0, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};

// A node that appends whatever the test says, in design coordinates.
class CommandsNode : public engine::Node {
public:
    static CommandsNode* create(std::function<void(RenderQueue&)> commands) {
        auto* node = new CommandsNode();
        node->commands_ = std::move(commands);
        node->autorelease();
        return node;
    }
    void draw(RenderQueue& queue, const Transform&, const engine::DrawState&) override {
        commands_(queue);
    }

private:
    std::function<void(RenderQueue&)> commands_;
};

engine::Scene* sceneOf(std::function<void(RenderQueue&)> commands) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(CommandsNode::create(std::move(commands)));
    return scene;
}

void solid(RenderQueue& q, Rect r, Color4B c) {
    q.addSolidQuad(Transform::identity(), r, c);
}

// Every texel of the pattern becomes a 16 x 16 block: SDL's software renderer samples
// textures of a few pixels wrongly, and the game draws no such textures anyway.
engine::Texture* texture(int w, int h, const std::vector<Color4B>& pattern) {
    constexpr int kBlock = 16;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h * kBlock; ++y) {
        for (int x = 0; x < w * kBlock; ++x) {
            const Color4B c = pattern[(y / kBlock) * w + x / kBlock];
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return engine::Texture::create("test:" + std::to_string(w) + "x" + std::to_string(h),
                                   w * kBlock, h * kBlock, std::move(rgba));
}

#define EXPECT_COLOUR(image, x, y, colour)                                                    \
    EXPECT_TRUE(near((image).atDesign({x, y}), colour))                                       \
        << "at design (" << (x) << ", " << (y) << "): " << describe((image).atDesign({x, y})) \
        << ", expected " << describe(colour)

// Every drawing test runs on the hardware (OpenGL) renderer, which masks clips with blend
// modes, and on SDL's software renderer, which masks them on the CPU.
class WindowDrawingTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        harness_ = std::make_unique<WindowHarness>(GetParam());
        if (!harness_->ready()) {
            GTEST_SKIP() << harness_->why();
        }
    }
    std::unique_ptr<WindowHarness> harness_;
};

TEST_P(WindowDrawingTest, QuadsLandWhereTheStretchedDesignAreaPutsThem) {
    engine::RefPtr<engine::Texture> quads = texture(2, 2, {kRed, kGreen, kBlue, kWhite});
    const Image image = harness_->shoot(sceneOf([&](RenderQueue& q) {
        solid(q, {0, 0, 720, 1280}, kBlack);
        solid(q, {100, 100, 200, 300}, kYellow);
        // The 2 x 2 texture over a 200 x 200 square: its top row (red, green) on top.
        q.addTexturedQuad(quads.get(), Transform::identity(), {400, 800, 200, 200}, {0, 0, 1, 1},
                          kWhite);
        // Half opacity over black, and additive red over green.
        solid(q, {400, 100, 100, 100}, {255, 255, 255, 128});
        solid(q, {550, 100, 100, 100}, {0, 200, 0, 255});
        q.addTexturedQuad(quads.get(), Transform::identity(), {550, 100, 100, 100},
                          {0, 0, 0.5f, 0.5f}, {200, 255, 255, 255}, BlendMode::Additive);
        // Rotated by a transform: a 100 x 100 square turned 45 degrees around (200, 1100).
        q.addSolidQuad(Transform::translation(200, 1100) * Transform::rotation(45),
                       {-50, -50, 100, 100}, kMagenta);
    }));
    ASSERT_FALSE(image.empty()) << "no screenshot written";
    EXPECT_EQ(image.width, 400);
    EXPECT_EQ(image.height, 800);
    EXPECT_COLOUR(image, 200, 250, kYellow);
    EXPECT_COLOUR(image, 50, 50, kBlack);
    EXPECT_COLOUR(image, 350, 250, kBlack);
    EXPECT_COLOUR(image, 450, 950, kRed);
    EXPECT_COLOUR(image, 550, 950, kGreen);
    EXPECT_COLOUR(image, 450, 850, kBlue);
    EXPECT_COLOUR(image, 550, 850, kWhite);
    EXPECT_COLOUR(image, 450, 150, Color4B(128, 128, 128, 255));
    EXPECT_COLOUR(image, 600, 150, Color4B(200, 200, 0, 255));
    // The diamond reaches 70 units up from its centre but its bounding square's corner is bare.
    EXPECT_COLOUR(image, 200, 1160, kMagenta);
    EXPECT_COLOUR(image, 155, 1145, kBlack);
}

TEST_P(WindowDrawingTest, TexturesComeFromFilesAndAMissingFileDrawsNothing) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("vellomar-sdl-texture-" + std::to_string(getpid()) + ".png");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0);
    SDL_FreeSurface(surface);

    engine::RefPtr<engine::Texture> fromFile = engine::Texture::create(file.string(), 4, 4);
    engine::RefPtr<engine::Texture> missing = engine::Texture::create("no/such/image.png", 4, 4);
    const Image image =
        harness_->shoot(sceneOf([&](RenderQueue& q) {
                            q.addTexturedQuad(fromFile.get(), Transform::identity(),
                                              {100, 100, 200, 200}, {0, 0, 1, 1}, kWhite);
                            q.addTexturedQuad(missing.get(), Transform::identity(),
                                              {400, 100, 200, 200}, {0, 0, 1, 1}, kWhite);
                        }),
                        2);
    std::filesystem::remove(file);
    ASSERT_FALSE(image.empty());
    EXPECT_COLOUR(image, 200, 200, kMagenta);
    EXPECT_COLOUR(image, 500, 200, kBlack);
}

TEST_P(WindowDrawingTest, ClippedContentShowsOnlyInsideItsStencil) {
    engine::RefPtr<engine::Texture> halfClear = texture(2, 1, {{255, 255, 255, 0}, kWhite});
    const Image image = harness_->shoot(sceneOf([&](RenderQueue& q) {
        // Two square tiles with a gap; the content covers everything.
        q.beginClip(false, 1.0f);
        solid(q, {100, 100, 200, 200}, kRed);
        solid(q, {400, 100, 200, 200}, {0, 0, 0, 10});  // any alpha marks the whole quad
        q.clipContent();
        solid(q, {0, 0, 720, 600}, kGreen);
        q.endClip();

        // Inverted: the content shows everywhere in its rectangle but inside the stencil.
        q.beginClip(true, 1.0f);
        solid(q, {500, 700, 100, 100}, kWhite);
        q.clipContent();
        solid(q, {400, 650, 300, 200}, kBlue);
        q.endClip();

        // Nested: only where both stencils are.
        q.beginClip(false, 1.0f);
        solid(q, {0, 1000, 400, 200}, kWhite);
        q.clipContent();
        q.beginClip(false, 1.0f);
        solid(q, {200, 1000, 400, 200}, kWhite);
        q.clipContent();
        solid(q, {0, 950, 720, 300}, kYellow);
        q.endClip();
        q.endClip();

        // An alpha threshold cuts the stencil by its texture's alpha; threshold 1 takes the
        // whole quad.
        q.beginClip(false, 0.5f);
        q.addTexturedQuad(halfClear.get(), Transform::identity(), {100, 650, 200, 100},
                          {0, 0, 1, 1}, kWhite);
        q.clipContent();
        solid(q, {0, 600, 400, 200}, kMagenta);
        q.endClip();
        q.beginClip(false, 1.0f);
        q.addTexturedQuad(halfClear.get(), Transform::identity(), {100, 850, 200, 100},
                          {0, 0, 1, 1}, kWhite);
        q.clipContent();
        solid(q, {0, 800, 400, 200}, kMagenta);
        q.endClip();
    }));
    ASSERT_FALSE(image.empty());
    // Stencil quads themselves draw nothing visible.
    EXPECT_COLOUR(image, 200, 200, kGreen);
    EXPECT_COLOUR(image, 500, 200, kGreen);
    EXPECT_COLOUR(image, 350, 200, kBlack) << "the gap between the tiles";
    EXPECT_COLOUR(image, 50, 200, kBlack);
    EXPECT_COLOUR(image, 200, 450, kBlack) << "above the tiles";

    EXPECT_COLOUR(image, 550, 750, kBlack);
    EXPECT_COLOUR(image, 450, 750, kBlue);
    EXPECT_COLOUR(image, 650, 680, kBlue);

    EXPECT_COLOUR(image, 300, 1100, kYellow);
    EXPECT_COLOUR(image, 100, 1100, kBlack);
    EXPECT_COLOUR(image, 500, 1100, kBlack);
    EXPECT_COLOUR(image, 300, 975, kBlack);

    EXPECT_COLOUR(image, 150, 700, kBlack);
    EXPECT_COLOUR(image, 250, 700, kMagenta);
    EXPECT_COLOUR(image, 150, 900, kMagenta);
    EXPECT_COLOUR(image, 250, 900, kMagenta);
    EXPECT_COLOUR(image, 350, 900, kBlack);
}

TEST_P(WindowDrawingTest, TranslucentClippedContentBlendsLikeUnclippedContent) {
    // Half-transparent white over red, once plain and once through a clip: both must give
    // the same pink (a compositing fault would count the alpha twice and darken it).
    const Image image = harness_->shoot(sceneOf([&](RenderQueue& q) {
        solid(q, {0, 0, 720, 1280}, kRed);
        solid(q, {100, 100, 200, 200}, {255, 255, 255, 128});
        q.beginClip(false, 1.0f);
        solid(q, {400, 100, 200, 200}, kWhite);
        q.clipContent();
        solid(q, {350, 50, 300, 300}, {255, 255, 255, 128});
        q.endClip();
        // Additive light inside a clip adds to what lies below, though it has no alpha in
        // the clip's own content.
        q.beginClip(false, 1.0f);
        solid(q, {100, 500, 200, 200}, kWhite);
        q.clipContent();
        engine::RenderCommand glow;
        glow.kind = engine::RenderKind::SolidQuad;
        glow.blend = BlendMode::Additive;
        glow.corners = RenderQueue::corners(Transform::identity(), {50, 450, 300, 300});
        glow.color = {0, 100, 0, 255};
        q.add(glow);
        q.endClip();
    }));
    ASSERT_FALSE(image.empty());
    const Color4B plain = image.atDesign({200, 200});
    EXPECT_TRUE(near(plain, {255, 128, 128, 255})) << describe(plain);
    EXPECT_COLOUR(image, 420, 120, plain);
    EXPECT_COLOUR(image, 370, 70, kRed) << "outside the clip";
    EXPECT_COLOUR(image, 200, 600, Color4B(255, 100, 0, 255));
    EXPECT_COLOUR(image, 75, 600, kRed) << "outside the clip";
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowDrawingTest, ::testing::Values("opengl", "software"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
