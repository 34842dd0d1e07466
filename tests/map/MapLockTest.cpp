// The lock above the last reachable level of the shipped map, as the player sees it: it
// covers no level button, whatever the player has reached in the first chapter (the shipped
// catalogue has no lock beyond it).
#include <gtest/gtest.h>

#include <algorithm>

#include "MapFixture.h"
#include "engine/content/Label.h"
#include "engine/content/Sprite.h"
#include "game/flow/SplashScene.h"

namespace map_test {
namespace {

struct Box {
    float left, bottom, right, top;
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

// Where `node` is drawn, in design units.
Box drawnBox(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace({0, 0});
    const engine::Vec2 b = node.convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

class MapLockTest : public MapTest, public ::testing::WithParamInterface<int> {};

TEST_P(MapLockTest, TheLockCoversNoLevelButton) {
    ASSERT_TRUE(LevelManager::getInstance()->load()) << LevelManager::getInstance()->loadError();
    // The sheets give the lock and the buttons their drawn sizes.
    SplashScene::loadSharedResources();
    setTopLevel(GetParam());
    rateAskedToday();
    LevelSelectScene* map = openMap();
    ASSERT_NE(map, nullptr);
    const engine::Node* lock = map->getMapLock();
    ASSERT_NE(lock, nullptr);
    ASSERT_TRUE(lock->isVisible());
    ASSERT_GT(lock->getContentSize().height, 0);
    const Box lockBox = drawnBox(*lock);
    int buttons = 0;
    for (const BgSegment* segment : map->getSegments()) {
        for (int i = 0; i < segment->levelCount(); ++i) {
            const LevelButton* button = segment->button(i);
            if (!button || !button->getSlot()->isVisible() || !button->getImage()) {
                continue;
            }
            ++buttons;
            EXPECT_FALSE(drawnBox(*button->getImage()).overlaps(lockBox))
                << "level " << button->getLabel()->getString() << " under the lock";
        }
    }
    EXPECT_GT(buttons, 0);
}

INSTANTIATE_TEST_SUITE_P(TopLevels, MapLockTest, ::testing::Values(1, 7, 14));

}  // namespace
}  // namespace map_test
