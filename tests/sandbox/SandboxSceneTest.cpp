// The sandbox scene on the headless backend: where the board sits, its end banners, the
// launch's failures and the autoplay's touches.
#ifdef VELLOMAR_SANDBOX_PROGRAM

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SandboxReplay.h"
#include "app/play/BoardText.h"
#include "app/play/SwapFinder.h"
#include "app/vellomar/SandboxLayer.h"
#include "engine/content/Label.h"
#include "engine/core/KeyValueStore.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/board/Level.h"
#include "game/candies/CandySprite.h"

namespace {

using vellomar::app::ProgramOptions;
using vellomar::app::SandboxLayer;
using vellomar::testing::SandboxReplay;

// Fixing the seed makes a replay repeatable. Options not set here keep the defaults of
// ProgramOptions.
ProgramOptions seeded(std::uint32_t seed, int level = 1) {
    ProgramOptions options;
    options.seed = seed;
    options.level = level;
    return options;
}

TEST(SandboxScene, TheFirstBoardOfTheLevelRestsFullAboveTheBanner) {
    SandboxReplay replay(seeded(3));
    ASSERT_TRUE(replay.launched()) << replay.failure();
    Board& board = replay.board();
    EXPECT_EQ(board.rows, 5);
    EXPECT_EQ(board.cols, 4);
    // The expected height is built from kBannerHeight, so changing that constant moves the
    // expected place of the board with it.
    EXPECT_EQ(board.content->getPosition(), engine::Vec2(360, 640 + SandboxLayer::kBannerHeight));
    // The cells are read only once the board is at rest, because a cell may be empty while pieces
    // are still falling. The limit of 10 turns a board that never settles into a failure instead
    // of an endless loop.
    ASSERT_TRUE(
        replay.harness().stepUntil([&] { return vellomar::app::boardAtRest(board); }, 10.0f));
    for (std::int32_t row = 0; row < board.rows; ++row) {
        for (std::int32_t col = 0; col < board.cols; ++col) {
            const CandySprite* piece = board.getCandy(row, col);
            ASSERT_NE(piece, nullptr) << row << ", " << col;
            // Candy colours count from 1, so this fails for a piece that has no colour.
            EXPECT_GE(candyColor(idValue(piece->getType())), 1) << row << ", " << col;
        }
    }
    EXPECT_FALSE(vellomar::app::allowedSwaps(board).empty());
    EXPECT_TRUE(replay.sandbox().endText().empty());
}

TEST(SandboxScene, EachEndReportShowsItsBanner) {
    // Holding the report as a pointer to member lets one loop drive all three endings.
    struct Case {
        void (SandboxLayer::*report)();
        const char* text;
    };
    for (const Case& c : {Case{&SandboxLayer::showWinDlg, "Level complete"},
                          Case{&SandboxLayer::showOutOfMoveDlg, "Out of moves"},
                          Case{&SandboxLayer::showLoseDlg, "Level lost"}}) {
        // Each case launches its own sandbox, so a banner left by the previous ending cannot
        // satisfy the next check.
        SandboxReplay replay(seeded(1));
        ASSERT_TRUE(replay.launched()) << replay.failure();
        (replay.sandbox().*c.report)();
        // The report was called directly on the layer, without playing the level to its end. One
        // frame runs before the result is read.
        replay.harness().step();
        EXPECT_EQ(replay.sandbox().endText(), c.text);
        // The text is checked twice, once as the layer's own answer and once on the label in the
        // scene, which must also be visible.
        const auto* banner = replay.harness().find<engine::Label>("banner");
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->getString(), c.text);
        EXPECT_TRUE(banner->isVisible());
    }
}

TEST(SandboxScene, ALevelOutsideTheCatalogueFailsTheLaunchWithAReason) {
    SandboxReplay replay(seeded(1, 9999));
    EXPECT_FALSE(replay.launched());
    // The reason stays readable after a failed launch because failure() asks the game object, not
    // the sandbox layer.
    EXPECT_NE(replay.failure().find("no level 9999"), std::string::npos) << replay.failure();
}

TEST(SandboxScene, TheDataFolderIsWhereTheProgressStoreLives) {
    ProgramOptions options = seeded(1);
    options.dataDirectory = ::testing::TempDir() + "sandbox-progress";
    SandboxReplay replay(options);
    ASSERT_TRUE(replay.launched()) << replay.failure();
    EXPECT_EQ(engine::KeyValueStore::getInstance()->directory(), options.dataDirectory);
    // The store is a singleton that outlives the replay, so its folder is replaced here before
    // later tests use it.
    engine::KeyValueStore::getInstance()->setDirectory({});
}

TEST(SandboxScene, AutoplaySpendsMovesByDraggingAndTheSameSeedPlaysTheSameGame) {
    std::string boards[2];
    for (std::string& text : boards) {
        ProgramOptions options = seeded(21);
        options.autoplay = true;
        SandboxReplay replay(options);
        ASSERT_TRUE(replay.launched()) << replay.failure();
        replay.harness().advance(8.0f);
        // At least one move must have been spent. Otherwise two untouched boards would compare
        // equal and the test would prove nothing about autoplay.
        EXPECT_LT(replay.board().level->movesLeft, replay.board().level->moveCount);
        // The moves left are appended so that two games ending on the same pieces after a
        // different number of moves still differ.
        text = vellomar::app::boardText(replay.board()) +
               std::to_string(replay.board().level->movesLeft);
    }
    EXPECT_EQ(boards[0], boards[1]);
}

TEST(SandboxScene, AutoplayStopsAfterItsMoves) {
    ProgramOptions options = seeded(21);
    options.autoplay = true;
    options.moves = 2;
    SandboxReplay replay(options);
    ASSERT_TRUE(replay.launched()) << replay.failure();
    replay.harness().advance(15.0f);
    // Equality catches both a missing move and a third one: a level with 20 moves must stand at
    // exactly 18.
    EXPECT_EQ(replay.board().level->movesLeft, replay.board().level->moveCount - 2);
}

TEST(SandboxScene, TheLevelMusicPlaysAndTheBackgroundPausesTheSound) {
    SandboxReplay replay(seeded(4));
    ASSERT_TRUE(replay.launched()) << replay.failure();
    replay.harness().step();
    engine::HeadlessAudio& audio = replay.harness().audio();
    using Op = engine::AudioCall::Op;
    EXPECT_EQ(audio.count(Op::PreloadMusic), 3u);
    EXPECT_GT(audio.count(Op::PreloadEffect), 30u);
    const std::vector<std::string> music = audio.files(Op::PlayMusic);
    ASSERT_FALSE(music.empty());
    // Only the last music started counts, so another track may have played before the level's own.
    EXPECT_EQ(music.back(), SoundManager::musicFile(SoundManager::kMusicLevel));
    replay.harness().enterBackground();
    // Exactly one call is expected, so pausing twice for one change to the background would fail
    // too.
    EXPECT_EQ(audio.count(Op::PauseAll), 1u);
    replay.harness().enterForeground();
    EXPECT_EQ(audio.count(Op::ResumeAll), 1u);
}

TEST(BoardText, EveryPieceHasItsToken) {
    // Up to 83 the last digit picks the colour letter and the tens digit the suffix: 34 has colour
    // 4 and tens 3, giving "gT". 91 and 110 have tokens of their own, while 104 and 127 are
    // written as plain numbers.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "."},   {1, "r"},   {2, "y"},   {3, "b"},     {4, "g"},    {5, "p"},   {6, "o"},
        {12, "y-"}, {23, "b|"}, {34, "gT"}, {45, "pL"},   {56, "oF"},  {61, "rP"}, {72, "yC"},
        {83, "bX"}, {91, "*"},  {110, "K"}, {104, "104"}, {127, "127"}};
    for (const auto& [id, token] : cases) {
        EXPECT_EQ(vellomar::app::pieceToken(id), token) << id;
    }
}

TEST(BoardText, OneLinePerRowWithTheTokenOfEachCell) {
    SandboxReplay replay(seeded(9));
    ASSERT_TRUE(replay.launched()) << replay.failure();
    const Board& board = replay.board();
    // The expected text is built with pieceToken, which has its own test above, so this one checks
    // only the layout.
    std::string expected;
    for (std::int32_t row = 0; row < board.rows; ++row) {
        for (std::int32_t col = 0; col < board.cols; ++col) {
            const std::string token =
                vellomar::app::pieceToken(idValue(board.getCandy(row, col)->getType()));
            // Tokens are right-aligned in four columns: "y-" gets two spaces and "104" gets one.
            // The subtraction is unsigned, so it relies on tokens of at most four characters.
            expected += std::string(4 - token.size(), ' ') + token;
        }
        // The last row ends with a line break too.
        expected += "\n";
    }
    EXPECT_EQ(vellomar::app::boardText(board), expected);
}

}  // namespace

#endif
