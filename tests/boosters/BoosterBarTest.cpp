// The booster bar: its layout and stock badges, arming and disarming with the dimmed
// screen and the note, which boosters take taps while one is armed or the board is busy,
// and the shop for a booster without stock.

#include "engine/content/CheckBox.h"
#include "engine/content/Label.h"
#include "engine/core/Layer.h"
#include "game/meta/BoosterBuyDialog.h"
#include "game/ui/ScalingButton.h"
#include "tests/boosters/BoosterFixture.h"

namespace boostertest {
namespace {

// Three columns with no three alike: the board waits for the player at once.
constexpr const char* kQuietGrid = R"(
    r  y  b  r  y
    y  b  r  y  b
    b  r  y  b  r
    r  y  b  r  y
)";

using BoosterBarTest = BoosterTest;

// A null node counts as hidden, so expecting false here passes both for a part that is switched
// off and for one that was never made; expecting true needs the node to exist.
bool shown(const engine::Node* node) {
    return node && node->isVisible();
}

// The stock is written to the store before the board is built, so the bar starts out with these
// counts. The three values cover one digit, two digits and none.
TEST_F(BoosterBarTest, ShowsTheThreeBoostersInOrderWithTheirStock) {
    store().setInt("boosterFly", 3);
    store().setInt("boosterHV", 0);
    store().setInt("boosterRubic", 12);
    buildPlaying(kQuietGrid);
    ASSERT_EQ(BoosterBar::getInstance(), bar);
    const BoosterType types[] = {BoosterType::Fly, BoosterType::HV, BoosterType::Rubic};
    for (int i = 0; i < BoosterBar::kBoosterCount; ++i) {
        BoosterNode* n = bar->getBoosterNodeAt(i);
        // Stops the test on a missing node, because the lines below read through the pointer.
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->type, types[i]);
        EXPECT_EQ(n->bar, bar);
        ASSERT_NE(n->getCheckBox(), nullptr);
        EXPECT_FALSE(n->getCheckBox()->isSelected());
    }
    // Left to right, on one baseline above the bottom edge.
    const float y = node(BoosterType::Fly)->getPositionY();
    EXPECT_GT(y, 0.0f);
    EXPECT_LT(node(BoosterType::Fly)->getPositionX(), node(BoosterType::HV)->getPositionX());
    EXPECT_LT(node(BoosterType::HV)->getPositionX(), node(BoosterType::Rubic)->getPositionX());
    EXPECT_FLOAT_EQ(node(BoosterType::Rubic)->getPositionY(), y);

    EXPECT_EQ(node(BoosterType::Fly)->getCountLabel()->getString(), "3");
    EXPECT_TRUE(shown(node(BoosterType::Fly)->getCountBack()));
    EXPECT_FALSE(shown(node(BoosterType::Fly)->getPlus()));
    EXPECT_EQ(node(BoosterType::Rubic)->getCountLabel()->getString(), "12");
    // An empty stock shows the plus sign (tap to buy) in place of a count.
    EXPECT_FALSE(shown(node(BoosterType::HV)->getCountLabel()));
    EXPECT_FALSE(shown(node(BoosterType::HV)->getCountBack()));
    EXPECT_TRUE(shown(node(BoosterType::HV)->getPlus()));

    // The label is checked for null first for the same reason: its text is read through the
    // pointer on the next line.
    ASSERT_NE(bar->getLevelLabel(), nullptr);
    EXPECT_EQ(bar->getLevelLabel()->getString(), "Level 1");
    EXPECT_NE(bar->getPauseButton(), nullptr);
    // Nothing has been tapped yet, so the three parts that mark an armed booster must all be out
    // of sight.
    EXPECT_FALSE(shown(bar->getDimmer()));
    EXPECT_FALSE(shown(bar->getIndicator()));
    EXPECT_FALSE(shown(bar->getSelectionEffect()));
}

// The nodes are created directly and not handed to the bar, so creating one must by itself settle
// both the stored count and the badges.
TEST_F(BoosterBarTest, ANodeRedrawsItsCountAndKeepsNoNegativeStock) {
    struct Case {
        BoosterType type;
        std::int32_t count;
        bool countShown, plusShown;
        std::int32_t kept;
    };
    // The last column is the count the node holds afterwards. A count of -2 is raised to 0 and so
    // shows the plus sign, while the type None keeps its 4 although neither badge appears.
    const Case cases[] = {
        {BoosterType::Fly, 5, true, false, 5},   {BoosterType::HV, 1, true, false, 1},
        {BoosterType::Rubic, 0, false, true, 0}, {BoosterType::Fly, -2, false, true, 0},
        {BoosterType::None, 4, false, false, 4},  // a locked slot shows neither
    };
    buildPlaying(kQuietGrid);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " count " << c.count);
        BoosterNode* n = BoosterNode::create(c.type, c.count);
        EXPECT_EQ(shown(n->getCountLabel()), c.countShown);
        EXPECT_EQ(shown(n->getCountBack()), c.countShown);
        EXPECT_EQ(shown(n->getPlus()), c.plusShown);
        EXPECT_EQ(n->count, c.kept);
    }
}

TEST_F(BoosterBarTest, TappingABoosterArmsItDimsTheScreenAndSaysWhatItDoes) {
    buildPlaying(kQuietGrid);
    // The notes are compared as whole strings, so rewording one in the bar means changing it here
    // too.
    const struct {
        BoosterType type;
        const char* note;
    } cases[] = {{BoosterType::Fly, "Clear any obstacles!"},
                 {BoosterType::HV, "Clear elements in a cross!"},
                 {BoosterType::Rubic, "Clear elements of a same color!"}};
    // Each pass has to end disarmed: while one booster is armed the others refuse taps, and the
    // next type in the table could not be armed.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        tapBooster(c.type);
        EXPECT_EQ(bar->getSelected(), c.type);
        // The bar's selection and the board's turn state must change together. The selection names
        // the booster, and the turn state makes the board wait for a target cell.
        EXPECT_EQ(board()->turnState, Board::StateBoosterTarget);
        EXPECT_TRUE(shown(bar->getDimmer()));
        EXPECT_TRUE(shown(bar->getIndicator()));
        EXPECT_EQ(bar->getIndicatorLabel()->getString(), c.note);
        EXPECT_TRUE(shown(bar->getSelectionEffect()));
        EXPECT_EQ(bar->getSelectionEffect()->getPosition(), node(c.type)->getPosition());
        EXPECT_FLOAT_EQ(node(c.type)->getScaleX(), BoosterBar::kArmedScale);
        // Arming costs nothing yet.
        EXPECT_EQ(GameData::getInstance()->getBoosterCount(c.type), 2);

        tapBooster(c.type);  // the second tap disarms
        EXPECT_EQ(bar->getSelected(), BoosterType::None);
        EXPECT_EQ(board()->turnState, Board::StatePlay);
        EXPECT_FALSE(shown(bar->getDimmer()));
        EXPECT_FALSE(shown(bar->getIndicator()));
        EXPECT_FALSE(shown(bar->getSelectionEffect()));
        EXPECT_FLOAT_EQ(node(c.type)->getScaleX(), BoosterBar::kRestingScale);
        // The check box has its own selected flag, which has to be cleared along with the bar's
        // selection.
        EXPECT_FALSE(node(c.type)->getCheckBox()->isSelected());
    }
}

TEST_F(BoosterBarTest, WhileOneIsArmedTheOthersCannotBeTapped) {
    buildPlaying(kQuietGrid);
    tapBooster(BoosterType::HV);
    // Five frames give that repeated signal time to reach the bar; it must not switch the other
    // two boosters back on.
    step(5);  // the board keeps telling the bar it waits for the player
    EXPECT_FALSE(node(BoosterType::Fly)->getCheckBox()->isEnabled());
    EXPECT_FALSE(node(BoosterType::Rubic)->getCheckBox()->isEnabled());
    // The armed booster stays enabled because a second tap on it is how the player disarms it.
    EXPECT_TRUE(node(BoosterType::HV)->getCheckBox()->isEnabled());
    tapBooster(BoosterType::Fly);
    tapBooster(BoosterType::Rubic);
    EXPECT_EQ(bar->getSelected(), BoosterType::HV);
    EXPECT_FALSE(node(BoosterType::Fly)->getCheckBox()->isSelected());

    // Disarming must free all three again, and the Rubic tap that was refused above has to work
    // afterwards.
    tapBooster(BoosterType::HV);
    step(2);
    for (int i = 0; i < BoosterBar::kBoosterCount; ++i) {
        EXPECT_TRUE(bar->getBoosterNodeAt(i)->getCheckBox()->isEnabled()) << i;
    }
    tapBooster(BoosterType::Rubic);
    EXPECT_EQ(bar->getSelected(), BoosterType::Rubic);
}

TEST_F(BoosterBarTest, TapsAreIgnoredWhileTheBoardIsBusy) {
    buildPlaying(kQuietGrid);
    // A piece that is moving keeps the board from waiting for the player.
    piece(0, 0)->state = CandyState::Moving;
    // The state was set by hand, so the piece counts as moving until the test sets it back. The
    // frames let the bar pick up that the board is busy.
    step(2);
    for (int i = 0; i < BoosterBar::kBoosterCount; ++i) {
        EXPECT_FALSE(bar->getBoosterNodeAt(i)->getCheckBox()->isEnabled()) << i;
    }
    tapBooster(BoosterType::Fly);
    EXPECT_EQ(bar->getSelected(), BoosterType::None);
    EXPECT_EQ(board()->turnState, Board::StatePlay);

    piece(0, 0)->state = CandyState::Idle;
    step(2);
    tapBooster(BoosterType::Fly);
    EXPECT_EQ(bar->getSelected(), BoosterType::Fly);
}

TEST_F(BoosterBarTest, AnEmptyStockOpensTheShopAndArmsNothing) {
    store().setInt("boosterRubic", 0);
    buildPlaying(kQuietGrid);
    std::vector<BoosterType> offered;
    // This opener stands in for the shop and records what was asked for. It holds a reference to a
    // local vector, so it may run only while this test body does.
    bar->setShopOpener([&offered](BoosterType type) { offered.push_back(type); });
    tapBooster(BoosterType::Rubic);
    // Exactly one request is required before the first entry is read.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], BoosterType::Rubic);
    EXPECT_EQ(bar->getSelected(), BoosterType::None);
    EXPECT_EQ(board()->turnState, Board::StatePlay);
    EXPECT_FALSE(node(BoosterType::Rubic)->getCheckBox()->isSelected());
    EXPECT_FALSE(shown(bar->getDimmer()));
    // A booster with stock does not go to the shop.
    tapBooster(BoosterType::Fly);
    // The size is still 1 from the Rubic tap, so the Fly tap added no request and armed the
    // booster instead.
    EXPECT_EQ(offered.size(), 1u);
    EXPECT_EQ(bar->getSelected(), BoosterType::Fly);
}

// No opener is set here, so the tap has to bring up the real dialog, which is looked for among the
// direct children of the scene.
TEST_F(BoosterBarTest, WithoutASeamTheBoosterShopOpensForThatBooster) {
    store().setInt("boosterFly", 0);
    buildPlaying(kQuietGrid);
    tapBooster(BoosterType::Fly);
    BoosterBuyDialog* shop = nullptr;
    for (engine::Node* child : scene()->getChildren()) {
        if (auto* dialog = dynamic_cast<BoosterBuyDialog*>(child)) {
            // The pointer is still null at the first dialog found; a second one would fail here.
            EXPECT_EQ(shop, nullptr) << "one shop only";
            shop = dialog;
        }
    }
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getType(), BoosterType::Fly);
    EXPECT_EQ(bar->getSelected(), BoosterType::None);
}

TEST_F(BoosterBarTest, RefreshShowsAPurchasedStock) {
    store().setInt("boosterHV", 0);
    buildPlaying(kQuietGrid);
    ASSERT_TRUE(shown(node(BoosterType::HV)->getPlus()));
    // The purchase changes the game data, and the refresh then carries it to the bar: 0 in stock
    // plus 3 bought gives the label "3".
    GameData::getInstance()->addBooster(BoosterType::HV, 3);
    bar->refreshBoosters();
    EXPECT_FALSE(shown(node(BoosterType::HV)->getPlus()));
    EXPECT_EQ(node(BoosterType::HV)->getCountLabel()->getString(), "3");
    // The tap must arm the booster, so the refresh has to reach the count that decides between
    // arming and the shop as well as the badge.
    tapBooster(BoosterType::HV);
    EXPECT_EQ(bar->getSelected(), BoosterType::HV);
}

TEST_F(BoosterBarTest, PauseButtonRunsThePauseHandler) {
    buildPlaying(kQuietGrid);
    int pauses = 0;
    bar->setPauseHandler([&pauses] { ++pauses; });
    app().tap(*bar->getPauseButton()->getSprite());
    step();
    EXPECT_EQ(pauses, 1);
}

TEST_F(BoosterBarTest, AStoppedBarTakesNoTapsForTheRestOfTheLevel) {
    buildPlaying(kQuietGrid);
    tapBooster(BoosterType::Fly);
    // Stopping happens while Fly is armed, so it must also disarm it and take the dimmed screen
    // away.
    bar->stopBoosters();
    EXPECT_EQ(bar->getSelected(), BoosterType::None);
    EXPECT_FALSE(shown(bar->getDimmer()));
    // Enabling the bar afterwards must not undo the stop. The two frames also let the idle board
    // send its own signal before the tap is tried.
    bar->setEnabled(true);
    step(2);
    tapBooster(BoosterType::HV);
    EXPECT_EQ(bar->getSelected(), BoosterType::None);
    for (int i = 0; i < BoosterBar::kBoosterCount; ++i) {
        EXPECT_FALSE(bar->getBoosterNodeAt(i)->getCheckBox()->isEnabled()) << i;
    }
}

}  // namespace
}  // namespace boostertest
