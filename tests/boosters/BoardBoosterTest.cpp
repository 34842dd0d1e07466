// Boosters applied to the cell the player touches while one is armed: what each booster
// does to its cell, the cells it refuses, and that a use is not a move.

#include <set>
#include <utility>

#include "game/board/Level.h"
#include "tests/boosters/BoosterFixture.h"
#include "tests/specials/SpecialsFixture.h"

namespace boostertest {
namespace {

using specialstest::patternGrid;

class BoardBooster : public BoosterTest {
protected:
    // A playing board without the bar: the test host says which booster is armed.
    void buildArmed(const std::string& grid, BoosterType type) {
        boardtest::LevelSettings settings;
        buildPlaying(grid, settings, false);
        armWithoutBar(type);
    }

    // Touches (row, col) and holds the turn loop right after, so the cells the booster
    // cleared stay empty (nothing falls or refills) while its timed blasts still run.
    void touchAndHold(int row, int col) {
        app().touchBegan(cellPoint(row, col));
        GameState::_isPaused = true;
        step();
        app().touchEnded(cellPoint(row, col));
        step();
    }

    // The cells without a piece.
    std::set<std::pair<int, int>> emptied() const {
        std::set<std::pair<int, int>> cells;
        for (int r = 0; r < board()->rows; ++r) {
            for (int c = 0; c < board()->cols; ++c) {
                if (!piece(r, c)) {
                    cells.insert({r, c});
                }
            }
        }
        return cells;
    }

    static std::set<std::pair<int, int>> cross(int row, int col, int rows, int cols) {
        std::set<std::pair<int, int>> cells;
        for (int c = 0; c < cols; ++c) {
            cells.insert({row, c});
        }
        for (int r = 0; r < rows; ++r) {
            cells.insert({r, col});
        }
        return cells;
    }
};

TEST_F(BoardBooster, RefusedCellsLeaveTheBoosterArmedAndSpendNothing) {
    struct Case {
        BoosterType type;
        const char* token;  // what stands on the touched cell (1, 1)
    };
    const Case cases[] = {
        {BoosterType::Fly, "D1"},    // a drop item
        {BoosterType::Fly, "rC"},    // a cannon
        {BoosterType::Rubic, "-"},   // an empty cell
        {BoosterType::Rubic, "r*"},  // a frozen cell
        {BoosterType::Rubic, "r$"},  // a packaged candy
        {BoosterType::Rubic, "92"},  // a block: no colour to take
        {BoosterType::Rubic, "K"},   // a key
        {BoosterType::None, "r"},    // nothing armed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "booster " << int(c.type) << " on " << c.token);
        buildArmed(patternGrid(3, 3, {{{1, 1}, c.token}}), c.type);
        const std::int32_t before = kind(1, 1);
        touchAndHold(1, 1);
        EXPECT_EQ(host.uses, 0);
        EXPECT_EQ(board()->getTurnState(), Board::StateBoosterTarget);
        EXPECT_EQ(kind(1, 1), before);
        EXPECT_TRUE(emptied().count({1, 1}) == (before == 0));
        GameState::_isPaused = false;
    }
}

TEST_F(BoardBooster, ATouchOutsideTheBoardSpendsNothing) {
    buildArmed(patternGrid(3, 3), BoosterType::HV);
    app().touchBegan(cellPoint(0, 0) + engine::Vec2{-3 * cellWidth(), 0});
    step();
    EXPECT_EQ(host.uses, 0);
    EXPECT_EQ(board()->getTurnState(), Board::StateBoosterTarget);
    EXPECT_EQ(board()->boosterTarget(), nullptr);
}

TEST_F(BoardBooster, WhileTheTutorialRunsNoBoosterIsApplied) {
    buildArmed(patternGrid(3, 3), BoosterType::Fly);
    board()->tutorialActive = true;
    touchAndHold(1, 1);
    EXPECT_EQ(host.uses, 0);
    EXPECT_NE(piece(1, 1), nullptr);
}

TEST_F(BoardBooster, CrossClearsTheRowAndColumnAfterTwoThirdsOfASecondPastOres) {
    // The ore in row 2 would stop a line special; the booster's cross goes through it.
    buildArmed(patternGrid(9, 9, {{{2, 1}, "102"}}), BoosterType::HV);
    touchAndHold(2, 3);
    EXPECT_EQ(host.uses, 1);
    EXPECT_EQ(board()->getTurnState(), Board::StatePlay);
    advance(0.6f);
    EXPECT_TRUE(emptied().empty());
    advance(0.1f);  // the blast starts at the touched cell
    EXPECT_EQ(piece(2, 3), nullptr);
    EXPECT_NE(piece(2, 8), nullptr);  // five cells away: 0.2 s later
    advance(0.6f);
    std::set<std::pair<int, int>> expected = cross(2, 3, 9, 9);
    expected.erase({2, 1});  // the ore takes the hit and stays
    std::set<std::pair<int, int>> got = emptied();
    got.erase({2, 1});
    EXPECT_EQ(got, expected);
    EXPECT_EQ(piece(2, 0), nullptr);
}

TEST_F(BoardBooster, CrossOnAFrozenCellIsTheSameCross) {
    // The cell is not open, so the line special under the frost is not combined.
    buildArmed(patternGrid(5, 5, {{{1, 2}, "rH*"}}), BoosterType::HV);
    touchAndHold(1, 2);
    EXPECT_EQ(host.uses, 1);
    advance(0.5f);
    EXPECT_TRUE(emptied().empty());
    advance(1.0f);
    std::set<std::pair<int, int>> got = emptied();
    got.erase({1, 2});  // the frost takes the hit; the line special under it may stay
    std::set<std::pair<int, int>> expected = cross(1, 2, 5, 5);
    expected.erase({1, 2});
    EXPECT_EQ(got, expected);
}

TEST_F(BoardBooster, FlyOnACandyExplodesThatCellAlone) {
    buildArmed(patternGrid(5, 5), BoosterType::Fly);
    touchAndHold(2, 2);
    EXPECT_EQ(host.uses, 1);
    advance(1.0f);
    EXPECT_EQ(emptied(), (std::set<std::pair<int, int>>{{2, 2}}));
}

TEST_F(BoardBooster, FlyOnALineMakesAFlyThatCarriesTheCrossToItsTarget) {
    buildArmed(patternGrid(5, 5, {{{2, 2}, "rH"}, {{0, 4}, "gP"}}), BoosterType::Fly);
    touchAndHold(2, 2);
    EXPECT_EQ(host.uses, 1);
    EXPECT_EQ(board()->activity().count(Work::Flight), 1);
    EXPECT_EQ(piece(2, 2), nullptr);  // it took off as a fly
    advance(0.8f);
    EXPECT_NE(piece(0, 0), nullptr);
    advance(1.0f);
    std::set<std::pair<int, int>> expected = cross(0, 4, 5, 5);
    expected.insert({2, 2});
    EXPECT_EQ(emptied(), expected);
    EXPECT_EQ(board()->activity().count(Work::Flight), 0);
}

TEST_F(BoardBooster, CrossOnASpecialPlaysTheirCombination) {
    using Cells = std::set<std::pair<int, int>>;
    const auto band = [](int from, int to) {  // rows and columns from..to of a 7 x 7 board
        Cells cells;
        for (int i = from; i <= to; ++i) {
            for (int j = 0; j < 7; ++j) {
                cells.insert({i, j});
                cells.insert({j, i});
            }
        }
        return cells;
    };
    Cells crossAndDiagonals = band(3, 3);
    for (int i = 0; i < 7; ++i) {
        crossAndDiagonals.insert({i, i});
        crossAndDiagonals.insert({i, 6 - i});
    }
    const struct {
        const char* token;
        Cells expected;
    } cases[] = {
        {"rH", band(3, 3)},  // two lines: the cross
        {"bV", band(3, 3)},
        {"yL", band(2, 4)},         // line and bomb: three rows and three columns
        {"rT", crossAndDiagonals},  // line and TBomb: the cross and both diagonals
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        buildArmed(patternGrid(7, 7, {{{3, 3}, c.token}}), BoosterType::HV);
        touchAndHold(3, 3);
        EXPECT_EQ(host.uses, 1);
        advance(3.0f);
        EXPECT_EQ(emptied(), c.expected);
        advance(3.0f);  // the last blasts' effects end before the next board is built
        GameState::_isPaused = false;
    }
}

TEST_F(BoardBooster, FlyOnASpecialSendsAFlyCarryingItsBlast) {
    using Cells = std::set<std::pair<int, int>>;
    // The fly heads for the paw in the top right corner of a 5 x 5 board.
    Cells square = {{0, 3}, {0, 4}, {1, 3}, {1, 4}};
    Cells diagonal;
    for (int i = 0; i < 5; ++i) {
        diagonal.insert({i, 4 - i});
    }
    const struct {
        const char* token;
        Cells expected;  // besides the fly's own cell
    } cases[] = {
        {"gL", square},    // a bomb: the small square at the target
        {"gT", diagonal},  // a TBomb: the diagonals through the target
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        buildArmed(patternGrid(5, 5, {{{3, 1}, c.token}, {{0, 4}, "gP"}}), BoosterType::Fly);
        touchAndHold(3, 1);
        EXPECT_EQ(host.uses, 1);
        EXPECT_EQ(board()->activity().count(Work::Flight), 1);
        advance(2.5f);
        Cells expected = c.expected;
        expected.insert({3, 1});
        EXPECT_EQ(emptied(), expected);
        EXPECT_EQ(board()->activity().count(Work::Flight), 0);
        advance(3.0f);  // the last blasts' effects end before the next board is built
        GameState::_isPaused = false;
    }
}

TEST_F(BoardBooster, FlyOnAFlySendsThreeFlights) {
    buildArmed(patternGrid(5, 5, {{{2, 2}, "bF"}}), BoosterType::Fly);
    touchAndHold(2, 2);
    EXPECT_EQ(host.uses, 1);
    EXPECT_EQ(board()->activity().count(Work::Flight), 3);
    advance(2.5f);
    EXPECT_EQ(board()->activity().count(Work::Flight), 0);
    EXPECT_EQ(emptied().size(), 4u);  // the fly and its three targets
}

TEST_F(BoardBooster, OnAColourBombTheBoostersChooseWhatItsColourBecomes) {
    // Three colours on the board, so the colour drawn is always one of them.
    const struct {
        BoosterType type;
        std::int32_t firstKind;  // the kinds of that colour become firstKind + colour - 1
    } cases[] = {{BoosterType::HV, 11}, {BoosterType::Fly, 51}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        boardtest::LevelSettings settings;
        settings.colors = 7;
        buildPlaying(patternGrid(5, 5, {{{2, 2}, "@"}}), settings, false);
        armWithoutBar(c.type);
        touchAndHold(2, 2);
        EXPECT_EQ(host.uses, 1);
        bool converted = false;
        for (int frame = 0; frame < 120 && !converted; ++frame) {
            step();
            for (int r = 0; r < 5; ++r) {
                for (int col = 0; col < 5; ++col) {
                    const std::int32_t k = kind(r, col);
                    converted = converted || (k >= c.firstKind && k < c.firstKind + 3);
                }
            }
        }
        EXPECT_TRUE(converted);
        advance(6.0f);
        GameState::_isPaused = false;
    }
}

TEST_F(BoardBooster, RubicOnARedTBombTurnsTheRedCandiesIntoTBombsThatGoOff) {
    buildArmed(patternGrid(5, 5, {{{2, 2}, "rT"}}), BoosterType::Rubic);
    std::set<std::pair<int, int>> reds;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (kind(r, c) == 1) {
                reds.insert({r, c});
            }
        }
    }
    ASSERT_FALSE(reds.empty());
    touchAndHold(2, 2);
    EXPECT_EQ(host.uses, 1);
    EXPECT_EQ(kind(2, 2), 91);
    // Every red candy shows a red TBomb at some point before it goes off.
    std::set<std::pair<int, int>> bombed;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        step();
        for (const auto& at : reds) {
            if (kind(at.first, at.second) == 31) {
                bombed.insert(at);
            }
        }
    }
    EXPECT_EQ(bombed, reds);
    for (const auto& at : reds) {
        EXPECT_EQ(piece(at.first, at.second), nullptr) << at.first << "," << at.second;
    }
}

TEST_F(BoardBooster, RubicOnAColourBombClearsTheWholeBoardFromThere) {
    buildArmed(patternGrid(5, 5, {{{0, 0}, "@"}}), BoosterType::Rubic);
    touchAndHold(0, 0);
    EXPECT_EQ(host.uses, 1);
    advance(1.1f);
    // The bomb went at once; the board goes 1.2 s + 0.1 s per cell of distance after the use.
    EXPECT_EQ(emptied(), (std::set<std::pair<int, int>>{{0, 0}}));
    advance(0.245f);
    EXPECT_EQ(piece(0, 1), nullptr);  // 1 cell away: 1.3 s
    EXPECT_EQ(piece(1, 1), nullptr);  // 1.41 cells: 1.34 s
    EXPECT_NE(piece(0, 2), nullptr);  // 2 cells: 1.4 s
    EXPECT_NE(piece(4, 4), nullptr);
    advance(0.5f);  // 1.2 + 0.1 x 5.66 for the far corner
    EXPECT_EQ(emptied().size(), 25u);
}

TEST_F(BoardBooster, AUseIsNotAMove) {
    buildArmed(patternGrid(4, 4), BoosterType::Fly);
    const std::int32_t moves = level()->movesLeft;
    const std::int32_t shown = targetBar()->getShownMoves();
    touchAndHold(1, 1);
    ASSERT_EQ(host.uses, 1);
    GameState::_isPaused = false;
    ASSERT_TRUE(runUntilRest());
    EXPECT_EQ(level()->movesLeft, moves);
    EXPECT_EQ(targetBar()->getShownMoves(), shown);
    EXPECT_FALSE(board()->playerMoved);
}

TEST_F(BoardBooster, UsingAnArmedBoosterSpendsOneFromTheBarAndTheStore) {
    buildPlaying(patternGrid(4, 4));
    tapBooster(BoosterType::HV);
    ASSERT_EQ(board()->getTurnState(), Board::StateBoosterTarget);
    touchAndHold(1, 1);
    EXPECT_EQ(host.uses, 1);
    EXPECT_EQ(bar->getSelected(), BoosterType::None);
    EXPECT_EQ(board()->getTurnState(), Board::StatePlay);
    EXPECT_FALSE(bar->getDimmer()->isVisible());
    EXPECT_EQ(node(BoosterType::HV)->count, 1);
    EXPECT_EQ(GameData::getInstance()->getBoosterCount(BoosterType::HV), 1);
    EXPECT_EQ(store().getInt("boosterHV"), 1);
    EXPECT_EQ(GameData::getInstance()->getBoosterCount(BoosterType::Fly), 2);

    // The last one leaves the plus sign: the next tap goes to the shop.
    GameState::_isPaused = false;
    ASSERT_TRUE(runUntilRest());
    tapBooster(BoosterType::HV);
    touchAndHold(0, 0);
    EXPECT_EQ(node(BoosterType::HV)->count, 0);
    EXPECT_TRUE(node(BoosterType::HV)->getPlus()->isVisible());
    GameState::_isPaused = false;
    ASSERT_TRUE(runUntilRest());
    int offered = 0;
    bar->setShopOpener([&offered](BoosterType) { ++offered; });
    tapBooster(BoosterType::HV);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(bar->getSelected(), BoosterType::None);
}

TEST_F(BoardBooster, WhileArmedNothingResolvesAndTheBarStaysEnabled) {
    buildPlaying(patternGrid(4, 4));
    tapBooster(BoosterType::Fly);
    // A queued group would explode on the next frame of a playing board.
    auto* group = new CandyList();
    group->add(piece(3, 3));
    board()->explosionGroups.add(group);
    step(10);
    EXPECT_NE(piece(3, 3), nullptr);
    EXPECT_TRUE(node(BoosterType::Fly)->getCheckBox()->isEnabled());
    tapBooster(BoosterType::Fly);  // disarm: the board plays on
    step(10);
    EXPECT_TRUE(board()->explosionGroups.empty());
}

}  // namespace
}  // namespace boostertest
