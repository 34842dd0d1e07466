// Every kind 0-143 makes the piece class of its family, with that class's seven answers.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "PiecesFixture.h"
#include "game/board/CandyAndTargetID.h"
#include "game/candies/FluxCandySprite.h"

namespace {

// typeid on a reference to a polymorphic class names the actual object's class, so a piece passed
// as CandySprite still reports its derived class. The demangler allocates its result with malloc,
// hence std::free as the deleter; the returned string copies the text before that buffer is
// released.
std::string className(const CandySprite& piece) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(piece).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : typeid(piece).name();
}

// The declared answers of a class. `neighbor` 2 means "yes unless the piece is covered".
struct Answers {
    // The field order matters because the rows below fill the struct by position: the cannon's
    // {false, true, false, 0, false, false} sets bySpecial and nothing else.
    bool movable, bySpecial, byMatch;
    int neighbor;
    bool effective, fixed;
};

// Differs from 0 and 1 so that it can share the neighbor field with a plain no and yes. The test
// must look for it before it compares the field with 1.
constexpr int kUncovered = 2;
constexpr Answers kPlain = {true, true, true, kUncovered, true, false};
constexpr Answers kNone = {false, false, false, 0, false, false};

// Looks up the family, not the kind, so kinds that candyFamily groups together share one row. The
// rows are written out by hand and not read from the pieces, so changing an answer in a piece
// class means changing its row here too.
Answers expectedFor(int kind) {
    switch (candyFamily(kind)) {
        case CandyAndTargetID::HLine:
        case CandyAndTargetID::VLine:
        case CandyAndTargetID::Fly:
        case CandyAndTargetID::Paw:
        case CandyAndTargetID::Mark:
            return kPlain;
        case CandyAndTargetID::TBomb:
            return {true, true, true, 0, false, false};
        case CandyAndTargetID::LBomb:
            return {true, true, true, kUncovered, false, false};
        case CandyAndTargetID::Cannon:
            return {false, true, false, 0, false, false};
        case CandyAndTargetID::Flux:
            return {true, true, false, 1, false, false};
        case CandyAndTargetID::Rubic:
            return {true, false, true, kUncovered, false, false};
        case CandyAndTargetID::Block:
        case CandyAndTargetID::Ore:
        case CandyAndTargetID::Frozen:
        case CandyAndTargetID::BombRotation:
        case CandyAndTargetID::Maker:
            return {false, true, false, 1, false, false};
        case CandyAndTargetID::Pot:
            return {true, true, false, 1, false, false};
        case CandyAndTargetID::Drop:
            return {true, false, false, 0, false, false};
        case CandyAndTargetID::Key:
            return {true, true, false, 0, false, false};
        case CandyAndTargetID::Base:
        case CandyAndTargetID::Fox:
        case CandyAndTargetID::Treasure:
        case CandyAndTargetID::DesDoor:
        case CandyAndTargetID::SrcDoor:
        case CandyAndTargetID::LargeDesDoor:
        case CandyAndTargetID::LargeSrcDoor:
            return kNone;
        case CandyAndTargetID::Seed:
            return {false, false, false, 0, false, true};
        case CandyAndTargetID::Garden:
        case CandyAndTargetID::Wired:
            return {false, true, false, 0, false, true};
        case CandyAndTargetID::Tooth:
        case CandyAndTargetID::Snake:
        case CandyAndTargetID::Package:
            return {true, true, false, 0, false, true};
        case CandyAndTargetID::Jelly:
            return {false, true, true, 0, false, true};
        default:
            return kPlain;  // plain candies and the unassigned values
    }
}

class PropertiesTest : public PiecesTest {};

TEST_F(PropertiesTest, EveryKindMakesItsClassWithItsAnswers) {
    makeBoard(9, 9);
    SpawnManager* factory = SpawnManager::getInstance();
    // The bound is inclusive, so the last id is tested as well. Each round spawns its own piece,
    // and the trace adds the kind to a failure message, since the checks look the same for all
    // kinds.
    for (int kind = 0; kind <= kLastPieceId; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        CandySprite* piece = factory->spawnCandySprite(toCandyId(kind), board, 1);
        // Kind 0 is expected to be the base class itself, so its name is given here and
        // candyClassName is not asked.
        const std::string expectedClass =
            kind == 0 ? "CandySprite" : std::string(candyClassName(kind));
        EXPECT_EQ(className(*piece), expectedClass);
        EXPECT_EQ(idValue(piece->type), kind);
        const Answers want = expectedFor(kind);
        EXPECT_EQ(piece->isMovable(), want.movable);
        EXPECT_EQ(piece->isExplodableBySpecialItem(), want.bySpecial);
        EXPECT_EQ(piece->isExplodableByMatch(), want.byMatch);
        EXPECT_EQ(piece->isEffectiveToNeighbors(), want.effective);
        EXPECT_EQ(piece->isFixed(), want.fixed);
        EXPECT_FALSE(piece->isExplodableByNeighborColorCandy());
        // These pieces answer yes when bare and no under a cover, so both states are checked. The
        // cover is taken off again so that the remaining checks see the piece as it was spawned.
        if (want.neighbor == kUncovered) {
            EXPECT_TRUE(piece->isExplodableByNeighbor());
            CandySprite* package = factory->spawnCandySprite(CandyAndTargetID::Package, board, 1);
            piece->cover = package;
            EXPECT_FALSE(piece->isExplodableByNeighbor()) << "a covered piece";
            piece->cover = nullptr;
        } else {
            EXPECT_EQ(piece->isExplodableByNeighbor(), want.neighbor == 1);
        }
        // Large pieces are single ids, not a range: 130, for example, must not be large, while 131
        // and 132 must be.
        const bool large = kind == 111 || kind == 131 || kind == 132;
        EXPECT_EQ(piece->isLarge, large);
        EXPECT_EQ(piece->isFlux, kind >= 81 && kind <= 86);
        EXPECT_FALSE(piece->hitRandomCannon()) << "no cannon on the board";
    }
}

// The piece comes straight from the factory and is never put into a cell, which is why its row and
// column are still -1 and it has no owner.
TEST_F(PropertiesTest, NewPieceStartsWithTheDefaults) {
    makeBoard(9, 9);
    CandySprite* piece =
        SpawnManager::getInstance()->spawnCandySprite(CandyAndTargetID::Color, board, 1);
    EXPECT_EQ(piece->board, board);
    EXPECT_EQ(piece->state, CandyState::Idle);
    EXPECT_TRUE(piece->path.empty());
    // The path is empty but already has room for 8 entries, so both its size and its capacity are
    // pinned.
    EXPECT_EQ(piece->path.capacity(), 8);
    EXPECT_EQ(piece->delaySteps, 0);
    EXPECT_EQ(piece->cover, nullptr);
    EXPECT_EQ(piece->wrapped, 0);
    EXPECT_EQ(piece->toothLayers, 0);
    EXPECT_EQ(piece->row, -1);
    EXPECT_EQ(piece->col, -1);
    EXPECT_EQ(piece->owner, nullptr);
    EXPECT_FALSE(piece->exploded);
    EXPECT_EQ(piece->getRotation(), 0);
    EXPECT_TRUE(piece->isVisible());
}

// Pins the numbers behind the states, so inserting or reordering an enumerator fails here.
// Converting is 3, not 2: the value after Busy is skipped by these checks.
TEST_F(PropertiesTest, StateValuesKeepTheirOrder) {
    EXPECT_EQ(static_cast<int>(CandyState::Idle), 0);
    EXPECT_EQ(static_cast<int>(CandyState::Busy), 1);
    EXPECT_EQ(static_cast<int>(CandyState::Converting), 3);
    EXPECT_EQ(static_cast<int>(CandyState::Exploding), 4);
    EXPECT_EQ(static_cast<int>(CandyState::Moving), 5);
    EXPECT_EQ(static_cast<int>(CandyState::Reserved), 6);
}

TEST_F(PropertiesTest, FluxAnswersTheFaceItShows) {
    makeBoard(9, 9);
    SpawnManager* factory = SpawnManager::getInstance();
    bool sawSpecial = false;
    bool sawPlain = false;
    // One spawn shows only one face, so the test repeats until both should have turned up. If the
    // faces were equally likely, 20 spawns would miss one of them about twice in a million runs.
    for (int i = 0; i < 20; ++i) {
        auto* flux = factory->spawnCandySprite(toCandyId(83), board, 1);
        EXPECT_EQ(idValue(flux->type), 83);
        // The factory returns the base type, while specialType and showsSpecial belong to the
        // derived one. The assertion after the cast ends the test before a null pointer could be
        // read.
        const auto* piece = dynamic_cast<FluxCandySprite*>(flux);
        ASSERT_NE(piece, nullptr);
        const int special = idValue(piece->specialType);
        // The last digit carries the colour: kind 83 must hide a special ending in 3, such as 43.
        // The next check also limits the tens to 1 through 5, so 3 or 63 would fail.
        EXPECT_EQ(special % 10, 3);
        EXPECT_TRUE(special == 13 || special == 23 || special == 33 || special == 43 ||
                    special == 53)
            << special;
        // type stays 83 whichever face is up, while getType follows the face: the special kind,
        // say 23, or the plain candy 3.
        EXPECT_EQ(flux->getType(), piece->showsSpecial ? piece->specialType.get() : toCandyId(3));
        (piece->showsSpecial ? sawSpecial : sawPlain) = true;
    }
    EXPECT_TRUE(sawSpecial && sawPlain);
}

}  // namespace
