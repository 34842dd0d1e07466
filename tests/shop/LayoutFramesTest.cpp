// The shop's layouts as the game sees them after its splash: every sprite in them finds its
// frame in the generated sheets (a misspelt frame would silently show nothing), and so does
// every picture the booster purchase switches to.

#include <gtest/gtest.h>

#include <string>

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/content/Button.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Sprite.h"
#include "engine/content/SpriteFrameCache.h"
#include "engine/core/FileSystem.h"
#include "game/meta/BoosterBuyDialog.h"
#include "game/meta/BuyLivesDialog.h"
#include "game/meta/GetCoinDialog.h"
#include "game/meta/GiftGainDialog.h"
#include "game/progress/GoldPackTable.h"
#include "support/LayoutFrames.h"

namespace shop_test {
namespace {

using LayoutFrames = testsupport::LayoutFramesTest;

TEST_F(LayoutFrames, EverySpriteOfTheShopLayoutsFindsItsFrame) {
    for (const char* file : {GetCoinDialog::kLayoutFile, GoldPackTable::kGiftItemLayout,
                             GoldPackTable::kPlainItemLayout, GiftGainDialog::kLayoutFile,
                             BuyLivesDialog::kLayoutFile, BoosterBuyDialog::kLayoutFile}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(engine::FileSystem::instance().exists(file));
        expectFramesFound(engine::loadLayout(file), file);
    }
    for (int type = 1; type <= 4; ++type) {
        const std::string frame = BoosterBuyDialog::szBoosterSprteNames[type];
        EXPECT_NE(engine::SpriteFrameCache::instance().getSpriteFrameByName(frame), nullptr)
            << frame;
    }
}

}  // namespace
}  // namespace shop_test
