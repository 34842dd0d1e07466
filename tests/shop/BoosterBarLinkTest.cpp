// What the shop changes on the play scene's booster bar: a purchase shows the new stock on
// its booster, a gift on all of them, and closing the booster dialog lets the bar take taps
// again.

#include <fstream>
#include <sstream>
#include <string>

#include "ShopFixture.h"
#include "engine/content/CheckBox.h"
#include "game/flow/BoosterBar.h"
#include "game/meta/BoosterBuyDialog.h"
#include "game/ui/BoosterNode.h"

namespace shop_test {
namespace {

class BoosterBarLinkTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        std::ifstream in(std::string(VELLOMAR_TEST_DATA) + "/levels/valid/levels.json");
        std::stringstream levels;
        levels << in.rdbuf();
        ASSERT_TRUE(LevelManager::getInstance()->loadFromText(levels.str(), "[0, 4, 3]"));
        ASSERT_TRUE(LevelManager::getInstance()->setCurrentLevel(1));
        bar_ = BoosterBar::create();
        ASSERT_TRUE(bar_->initWithLevel(LevelManager::getInstance()->getCurrentLevel()));
        scene()->addChild(bar_.get(), 1);
        map().mapActive = false;  // the play scene is shown
        app().step();
    }
    void TearDown() override {
        bar_ = nullptr;
        ShopTest::TearDown();
    }

    BoosterNode* node(BoosterType type) { return bar_->getBoosterNode(type); }

    engine::RefPtr<BoosterBar> bar_;
};

TEST_F(BoosterBarLinkTest, ABoughtBoosterShowsItsStockOnTheBar) {
    setStock(BoosterType::HV, 0);
    bar_->refreshBoosters();
    setGold(100);
    bar_->setEnabled(false);  // the bar is off while the dialog is up
    BoosterBuyDialog* dialog = BoosterBuyDialog::create();
    dialog->initWithType(BoosterType::HV);
    engine::RefPtr<BoosterBuyDialog> kept = open(dialog);
    press(dialog->_buyButton);
    ASSERT_NE(node(BoosterType::HV), nullptr);
    EXPECT_EQ(node(BoosterType::HV)->count, 3);
    EXPECT_EQ(node(BoosterType::HV)->count, boosters(BoosterType::HV));
    EXPECT_TRUE(node(BoosterType::Fly)->getCheckBox()->isEnabled());
}

TEST_F(BoosterBarLinkTest, ClosingTheBoosterDialogSwitchesTheBarBackOn) {
    bar_->setEnabled(false);
    BoosterBuyDialog* dialog = BoosterBuyDialog::create();
    engine::RefPtr<BoosterBuyDialog> kept = open(dialog);
    press(dialog->_closeButton);
    EXPECT_FALSE(node(BoosterType::Rubic)->getCheckBox()->isEnabled());  // not before it left
    app().advance(0.5f);
    EXPECT_TRUE(node(BoosterType::Rubic)->getCheckBox()->isEnabled());
}

TEST_F(BoosterBarLinkTest, AGiftShowsOnTheBarOnlyAwayFromTheMap) {
    setAllStocks(1);
    bar_->refreshBoosters();
    GiftGainDialog::addRewardGift(2);
    EXPECT_EQ(node(BoosterType::Fly)->count, 3);
    EXPECT_EQ(node(BoosterType::Rubic)->count, 3);

    map().mapActive = true;
    GiftGainDialog::addRewardGift(2);
    EXPECT_EQ(node(BoosterType::Fly)->count, 3);  // the bar of a level left behind stays
    EXPECT_EQ(boosters(BoosterType::Fly), 5);
}

}  // namespace
}  // namespace shop_test
