// The ground tiles of neighbouring ores join: each tile follows the ores around it.
#include "ObstacleTestSupport.h"
#include "game/candies/OreCandySprite.h"

namespace {

using obstacletest::ObstacleTest;
using Reason = ExplosionReason;

using GoldTile = ObstacleTest;

std::string tileOf(CandySprite* piece) {
    auto* ore = dynamic_cast<OreCandySprite*>(piece);
    return ore && ore->groundNode ? ore->groundNode->getSpriteFrameName() : std::string{};
}

TEST_F(GoldTile, GoldSurroundedByGroundGetsTheFullTile) {
    buildStill(R"(
        102  102  102  g
        102  103  102  y
        102  102  102  b
    )");
    EXPECT_EQ(tileOf(piece(1, 1)), "image/plist/figures/ground_20.png");
    // The top-left corner has ground right, below and diagonally below-right.
    EXPECT_EQ(board()->isGoldExist(1, 1), true);
    EXPECT_EQ(board()->isGoldExist(0, 3), false);
    EXPECT_EQ(board()->isGoldExist(-1, 0), false);
}

TEST_F(GoldTile, TilesFollowWhenGroundIsDug) {
    buildStill(R"(
        102  102  102  g
        102  103  102  y
        102  102  102  b
    )");
    hit(1, 0, Reason::BySpecial);
    ASSERT_EQ(kind(1, 0), 0);
    // Left neighbour gone: the pattern 01111111 is the first template matching it.
    EXPECT_EQ(tileOf(piece(1, 1)),
              "image/plist/figures/ground_" +
                  std::string(OreCandySprite::tileForMask(0xFF & ~1) < 10 ? "0" : "") +
                  std::to_string(OreCandySprite::tileForMask(0xFF & ~1)) + ".png");
    EXPECT_NE(tileOf(piece(1, 1)), "image/plist/figures/ground_20.png");
}

TEST_F(GoldTile, TemplateMatchingTable) {
    struct Case {
        int mask;
        int tile;
    };
    // Bit 0 left, 1 right, 2 up, 3 down, 4-7 the diagonals; '3' in a template is either.
    const Case cases[] = {
        {0b00000000, 19},                   // alone: 00003333
        {0b00000010, 1},                    // only a right neighbour: 01003333
        {0b11111111, 20}, {0b00001100, 5},  // up and down: 00113333
        {0b01111111, 32},                   // all but down-right: 11111110
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OreCandySprite::tileForMask(c.mask), c.tile) << c.mask;
    }
    EXPECT_TRUE(OreCandySprite::isKindSame("10110000", "10113333"));
    EXPECT_FALSE(OreCandySprite::isKindSame("1011", "10113333"));
}

}  // namespace
