// The program as a person sees it: `vellomar` in its window on a private X server, with a
// screenshot read back pixel by pixel. What the picture must show comes from the same
// sandbox replayed on the headless backend with the same seed, frame for frame.
#ifdef VELLOMAR_SANDBOX_PROGRAM

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "ProgramWindowTest.h"
#include "SandboxReplay.h"
#include "WindowHarness.h"
#include "app/vellomar/SandboxLayer.h"
#include "game/board/Board.h"
#include "game/candies/CandySprite.h"

namespace {

using engine::Color4B;
using engine::Vec2;
using vellomar::app::ProgramOptions;
using vellomar::testing::describe;
using vellomar::testing::Image;
using vellomar::testing::near;
using vellomar::testing::SandboxReplay;

constexpr Color4B kBackground{46, 32, 78, 255};
// Below this the target bar's panel leaves the window to the board.
constexpr float kTargetBarBottom = 1090.0f;

int runProgram(const std::string& display, const std::vector<std::string>& args) {
    return vellomar::testing::runOnDisplay(VELLOMAR_SANDBOX_PROGRAM, display, args);
}

// The candy colour (1 red ... 6 orange) a pixel is closest to in hue, 0 for greys and dark
// pixels. The generated candies are saturated, so their middle classifies cleanly.
int candyColourOf(Color4B c) {
    const int high = std::max({c.r, c.g, c.b});
    const int low = std::min({c.r, c.g, c.b});
    if (high < 90 || high - low < 70) {
        return 0;
    }
    const float d = static_cast<float>(high - low);
    float hue = 0;
    if (high == c.r) {
        hue = 60.0f * std::fmod((c.g - c.b) / d + 6.0f, 6.0f);
    } else if (high == c.g) {
        hue = 60.0f * ((c.b - c.r) / d + 2.0f);
    } else {
        hue = 60.0f * ((c.r - c.g) / d + 4.0f);
    }
    // Hue centres of red, yellow, blue, green, purple, orange.
    constexpr std::array<float, 6> kHues = {0, 52, 215, 120, 280, 30};
    int best = 0;
    float bestDistance = 360;
    for (int colour = 1; colour <= 6; ++colour) {
        const float raw = std::fabs(hue - kHues[colour - 1]);
        const float distance = std::min(raw, 360 - raw);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = colour;
        }
    }
    return bestDistance <= 22 ? best : 0;
}

std::string at(Vec2 p) {
    return "at design (" + std::to_string(static_cast<int>(p.x)) + ", " +
           std::to_string(static_cast<int>(p.y)) + ")";
}

class SandboxWindowTest : public vellomar::testing::ProgramWindowTest<> {
protected:
    void SetUp() override {
        prepare("vellomar-sandbox",
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // The window after `frames` frames of the sandbox of level 1 with `seed`.
    Image shoot(std::uint32_t seed, int frames, bool autoplay) {
        std::vector<std::string> args = {"--sandbox",    "1",
                                         "--seed",       std::to_string(seed),
                                         "--screenshot", shot_.string(),
                                         "--frames",     std::to_string(frames)};
        if (autoplay) {
            args.push_back("--autoplay");
        }
        EXPECT_EQ(runProgram(server().display(), args), 0);
        return Image::load(shot_.string());
    }
};

// The top edge of the tiles in design units.
float boardTop(const Board& board) {
    return board.content->convertToWorldSpace(board.getCellCenter(0, 0)).y +
           board.cellSize.height / 2;
}

TEST_F(SandboxWindowTest, TheWindowShowsTheSeedsBoardOnItsTilesAndNothingAboveIt) {
    constexpr std::uint32_t kSeed = 7;
    constexpr int kFrames = 30;
    const Image image = shoot(kSeed, kFrames, false);
    ASSERT_FALSE(image.empty()) << "no screenshot at " << shot_;
    EXPECT_EQ(image.width, 400);
    EXPECT_EQ(image.height, 800);

    ProgramOptions options;
    options.seed = kSeed;
    SandboxReplay replay(options);
    ASSERT_TRUE(replay.launched()) << replay.failure();
    replay.harness().step(kFrames);
    const Board& board = replay.board();
    for (std::int32_t row = 0; row < board.rows; ++row) {
        for (std::int32_t col = 0; col < board.cols; ++col) {
            SCOPED_TRACE("cell row " + std::to_string(row) + ", column " + std::to_string(col));
            const CandySprite* piece = board.getCandy(row, col);
            ASSERT_NE(piece, nullptr);
            const Vec2 centre = board.content->convertToWorldSpace(board.getCellCenter(row, col));
            const Color4B middle = image.atDesign(centre);
            EXPECT_EQ(candyColourOf(middle), candyColor(idValue(piece->getType())))
                << at(centre) << ": " << describe(middle);
            // The corner of the cell, beside the candy, is the tile.
            const Vec2 corner = centre + Vec2(board.cellSize.width, board.cellSize.height) * 0.4f;
            EXPECT_FALSE(near(image.atDesign(corner), kBackground, 12))
                << "no tile " << at(corner) << ": " << describe(image.atDesign(corner));
            EXPECT_FALSE(near(image.atDesign(corner), middle, 40))
                << "the candy's colour reaches the corner of its cell " << at(corner);
        }
    }
    // Beside the board, and between the board's frame and the target bar's panel at the top
    // of the window: the background.
    const float top = boardTop(board);
    for (float y = top + 40; y < kTargetBarBottom; y += 10) {
        for (float x = 10; x < 720; x += 20) {
            ASSERT_TRUE(near(image.atDesign({x, y}), kBackground))
                << at({x, y}) << ": " << describe(image.atDesign({x, y}));
        }
    }
    for (float y = 500; y < top; y += 25) {
        ASSERT_TRUE(near(image.atDesign({20, y}), kBackground)) << at({20, y});
    }
}

// A frame of the autoplayed game in which a piece stands wholly above the tiles (it is
// entering from the source above the board) with no effect near it, on three frames in a
// row, so that the window's frame count may differ by one.
struct HiddenPiece {
    int frame = 0;
    Vec2 point;
};

std::optional<Vec2> pieceAboveTheBoard(const Board& board) {
    const float top = boardTop(board);
    const float half = board.cellSize.height / 2;
    for (const CandySprite* piece : board.pieces) {
        const Vec2 p = piece->getParent()->convertToWorldSpace(piece->getPosition());
        // Entering pieces start one row above their source, their lower edge on the tiles'
        // upper edge; the middle of such a piece lies clear of the board's frame.
        if (p.y < top + half * 0.6f) {
            continue;
        }
        bool effectNear = false;
        for (const engine::Node* layer :
             {board.effectLayer, board.effectLayer2, board.effectLayer3}) {
            for (const engine::Node* effect : layer->getChildren()) {
                const Vec2 e = layer->convertToWorldSpace(effect->getPosition());
                effectNear =
                    effectNear || (std::fabs(e.x - p.x) < 120 && std::fabs(e.y - p.y) < 120);
            }
        }
        if (!effectNear) {
            return p;
        }
    }
    return std::nullopt;
}

std::optional<HiddenPiece> findHiddenPiece(std::uint32_t seed, int maxFrames) {
    ProgramOptions options;
    options.seed = seed;
    options.autoplay = true;
    SandboxReplay replay(options);
    if (!replay.launched()) {
        return std::nullopt;
    }
    std::vector<std::optional<Vec2>> seen;
    for (int frame = 1; frame <= maxFrames; ++frame) {
        replay.harness().step();
        seen.push_back(pieceAboveTheBoard(replay.board()));
        const std::size_t n = seen.size();
        if (n >= 3 && seen[n - 1] && seen[n - 2] && seen[n - 3] &&
            std::fabs(seen[n - 1]->y - seen[n - 3]->y) < 30 &&
            std::fabs(seen[n - 1]->x - seen[n - 3]->x) < 10) {
            return HiddenPiece{frame - 1, *seen[n - 2]};
        }
    }
    return std::nullopt;
}

TEST_F(SandboxWindowTest, APieceEnteringFromAboveStaysHiddenUntilItReachesTheTiles) {
    constexpr std::uint32_t kSeed = 7;
    const std::optional<HiddenPiece> hidden = findHiddenPiece(kSeed, 1200);
    ASSERT_TRUE(hidden) << "no piece ever waits above the board in 20 s of autoplay";
    const Image image = shoot(kSeed, hidden->frame, true);
    ASSERT_FALSE(image.empty()) << "no screenshot at " << shot_;
    for (const Vec2 offset : {Vec2(0, 0), Vec2(-20, 0), Vec2(20, 0), Vec2(0, 20)}) {
        const Vec2 p = hidden->point + offset;
        EXPECT_TRUE(near(image.atDesign(p), kBackground))
            << "frame " << hidden->frame << ": a piece shows above the board " << at(p) << ": "
            << describe(image.atDesign(p));
    }
}

TEST_F(SandboxWindowTest, AWrongFlagPrintsTheUsageAndExitsWithTwo) {
    EXPECT_EQ(runProgram(server().display(), {"--sandbox", "zero"}), 2);
    EXPECT_EQ(runProgram(server().display(), {"--screenshot"}), 2);
    EXPECT_EQ(runProgram(server().display(), {"--level", "1", "--sandbox", "1"}), 2);
    EXPECT_EQ(runProgram(server().display(), {"--headless", "--screenshot", "x.png"}), 2);
    EXPECT_FALSE(std::filesystem::exists("x.png"));
}

}  // namespace

#endif
