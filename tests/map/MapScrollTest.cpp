/*
 * Checks how the map turns level numbers into places on a scrolling ring of four segments, and how
 * the lock ends the content. The catalogue, shape and top level are set before the map is opened,
 * since the map is built from them. Most checks compare getOffsetForLevel, which gives the top
 * edge of a level's button in the content, with the nodes really on screen or with sums worked out
 * from the shape. Tests that loop over cases take the old map down and clear the layout cache
 * before building the next one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MapFixture.h"
#include "engine/content/Label.h"

namespace map_test {
namespace {

class MapScrollTest : public MapTest {
protected:
    // The ring position of the segment with layout index `index`.
    static int positionOf(const LevelSelectScene& map, int index) {
        // Layout index and place in the ring are separate numbers. getOffsetForLevel reports the
        // place, so a test that knows the layout index has to look it up here.
        return map.getSegments().find([index](const BgSegment* s) { return s->index == index; });
    }

    // Every level in [from, to] is on a segment after scrolling to it, in the slot whose
    // position on the content is the computed one, labelled with its number.
    void expectLevelsWhereComputed(LevelSelectScene& map, int from, int to, int step = 1) {
        for (int level = from; level <= to; level += step) {
            SCOPED_TRACE(level);
            // Four segments serve the whole catalogue, so a level has a button only once the map
            // has scrolled near it.
            map.gotoLevel(level);
            LevelButton* button = map.findButtonForLevel(level);
            ASSERT_NE(button, nullptr);
            // No slot lies at -1, so a call that leaves x unset fails the comparison below.
            float x = -1;
            const float y = map.getOffsetForLevel(level, nullptr, &x);
            const engine::Vec2 shown = contentPositionOf(button);
            EXPECT_NEAR(shown.y, y, 0.01f);
            EXPECT_NEAR(shown.x, x, 0.01f);
            EXPECT_TRUE(button->getSlot()->isVisible());
            EXPECT_EQ(button->getLabel()->getString(), std::to_string(level));
        }
    }
};

TEST_F(MapScrollTest, BuildingStacksTheFourSegmentsAboveTheBottomPiece) {
    loadCatalogue(100);
    MapShape shape;
    shape.heights = {900, 1100, 1000, 1200};
    shape.levels = {12, 20, 15, 9};
    useShape(shape);
    LevelSelectScene* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_FLOAT_EQ(map->getBaseHeight(), 300);
    EXPECT_FLOAT_EQ(map->getCycleHeight(), 4200);
    EXPECT_EQ(map->getCycleLevels(), 56);
    ASSERT_EQ(map->getSegments().count(), 4);
    // Running sums over the pieces below: the bottoms are 300, 1200, 2300 and 3300, the first
    // levels 1, 13, 33 and 48.
    float bottom = 300;
    int first = 1;
    for (int i = 0; i < 4; ++i) {
        const BgSegment* segment = map->getSegments()[i];
        EXPECT_EQ(segment->index, i);
        EXPECT_EQ(segment->firstLevel, first);
        // A segment's node is anchored at its centre, so the first one stands at 300 + 450 = 750.
        EXPECT_FLOAT_EQ(segment->node->getPositionY(), bottom + segment->height() / 2);
        EXPECT_EQ(segment->node->getParent(), map->getScrollView()->getInnerContainer());
        bottom += segment->height();
        first += segment->levelCount();
    }
}

TEST_F(MapScrollTest, LevelsAtTheEndsOfACycle) {
    loadCatalogue(400);
    useShape(MapShape{});  // four segments of 20 levels: 80 levels per cycle
    setTopLevel(1);
    LevelSelectScene* map = openMap();
    const float cycle = map->getCycleHeight();
    ASSERT_FLOAT_EQ(cycle, 4000);

    int segment = -1;
    map->getOffsetForLevel(80, &segment);
    EXPECT_EQ(segment, positionOf(*map, 3));
    // 80 levels fill one cycle, so level 81 takes the first slot of the first segment again, one
    // cycle higher.
    map->getOffsetForLevel(81, &segment);
    EXPECT_EQ(segment, positionOf(*map, 0));
    EXPECT_FLOAT_EQ(map->getOffsetForLevel(81) - map->getOffsetForLevel(1), cycle);
    EXPECT_FLOAT_EQ(map->getOffsetForLevel(160) - map->getOffsetForLevel(80), cycle);

    // Level 80 is the last slot of the last segment: its top edge from the segment's slots.
    const float step = (1000.0f - 30.0f) / 20.0f;
    // First slot, 19 steps of 48.5 and half the 40 high picture: 30 + 921.5 + 20 = 971.5. With the
    // bottom piece and three segments below it, level 80 ends at 4271.5.
    const float lastSlotTop = 30 + step * 19 + 20;
    EXPECT_FLOAT_EQ(map->getOffsetForLevel(80), 300 + 3000 + lastSlotTop);
    EXPECT_FLOAT_EQ(map->getOffsetForLevel(81), 300 + 4000 + 30 + 20);
    float x = 0;
    map->getOffsetForLevel(80, nullptr, &x);
    EXPECT_FLOAT_EQ(x, 520);  // slot 19 is on the right
    map->getOffsetForLevel(81, nullptr, &x);
    EXPECT_FLOAT_EQ(x, 200);
    // Level 0 closes the cycle before the first: one cycle below level 80.
    EXPECT_FLOAT_EQ(map->getOffsetForLevel(0), map->getOffsetForLevel(80) - cycle);
}

// One map to build: heights and levels hold one entry per segment in layout order, while
// levelCount is the size of the whole catalogue and need not fill the last cycle.
struct RingCase {
    const char* name;
    std::vector<float> heights;
    std::vector<int> levels;
    int levelCount;
};

TEST_F(MapScrollTest, EveryLevelIsShownWhereItsOffsetSaysAfterScrollingUpAndDown) {
    // The unequal ring holds 7 + 25 + 11 + 16 = 59 levels, so 250 levels end 14 into the fifth
    // cycle. The tall one holds 14, so 60 levels end 4 into the fifth.
    const RingCase cases[] = {
        {"equal segments", {1000, 1000, 1000, 1000}, {20, 20, 20, 20}, 330},
        {"unequal segments", {700, 1500, 900, 1300}, {7, 25, 11, 16}, 250},
        {"tall segments with few levels", {2600, 2600, 2600, 2600}, {3, 4, 5, 2}, 60},
        {"fewer levels than one cycle", {1000, 1000, 1000, 1000}, {20, 20, 20, 20}, 35},
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.name);
        loadCatalogue(c.levelCount);
        MapShape shape;
        shape.heights = c.heights;
        shape.levels = c.levels;
        useShape(shape);
        // With the last level reached no lock cuts the content short, so each level can be
        // scrolled to.
        setTopLevel(c.levelCount);
        LevelSelectScene* map = openMap();
        ASSERT_NE(map, nullptr);
        expectLevelsWhereComputed(*map, 1, c.levelCount);
        expectLevelsWhereComputed(*map, c.levelCount, 1, -1);
        // The ring stays a ring: consecutive segments touch and hold consecutive levels.
        const List<BgSegment*>& ring = map->getSegments();
        // Starts at 1 because each segment is compared with the one below it, and the lowest has
        // none.
        for (int i = 1; i < ring.count(); ++i) {
            EXPECT_NEAR(ring[i]->node->getPositionY() - ring[i]->height() / 2,
                        ring[i - 1]->node->getPositionY() + ring[i - 1]->height() / 2, 0.01f);
            EXPECT_EQ(ring[i]->firstLevel, ring[i - 1]->firstLevel + ring[i - 1]->levelCount());
        }
        scene()->removeAllChildren();
        // Each case registers its layout under the same path, so the cache is emptied before the
        // next shape is added.
        engine::LayoutLoader::instance().clearCache();
    }
}

// A jump far up the map (the chapter overview) shifts the ring by whole cycles at once.
TEST_F(MapScrollTest, AJumpOfManyCyclesLandsOnTheRightSlots) {
    loadCatalogue(1000);
    useShape(MapShape{});
    setTopLevel(1000);
    LevelSelectScene* map = openMap();
    // 801 is the first slot of a cycle (10 x 80 + 1), 480 and 560 are last slots (6 x 80 and 7 x
    // 80). The order makes the ring jump both down and up, by several cycles at a time.
    for (int level : {1000, 977, 801, 480, 1, 560, 2}) {
        expectLevelsWhereComputed(*map, level, level);
    }
}

TEST_F(MapScrollTest, DraggingToTheBottomNeverMovesASegmentBelowLevelOne) {
    loadCatalogue(300);
    useShape(MapShape{});
    setTopLevel(200);
    rateAskedToday();
    LevelSelectScene* map = openMap();
    // Drag the content down (towards level 1) screen after screen, further than it goes.
    for (int i = 0; i < 60; ++i) {
        // Each drag moves the finger 1000 units, 60000 in all, while level 200 lies in the third
        // cycle, below 300 + 3 x 4000 = 12300.
        app().drag({360, 200}, {360, 1200}, 6);
        app().step(2);
    }
    EXPECT_FLOAT_EQ(map->getScrollView()->getContentOffset().y, 0);
    const BgSegment* first = map->getSegments()[0];
    EXPECT_EQ(first->firstLevel, 1);
    EXPECT_EQ(first->index, 0);
    EXPECT_FLOAT_EQ(first->node->getPositionY() - first->height() / 2, map->getBaseHeight());
    // Three segments of 20 levels lie below the fourth, which therefore starts at 61.
    EXPECT_EQ(map->getSegments()[3]->firstLevel, 61);
    LevelButton* one = map->findButtonForLevel(1);
    ASSERT_NE(one, nullptr);
    EXPECT_NEAR(contentPositionOf(one).y, map->getOffsetForLevel(1), 0.01f);

    // An offset above the content's bottom is put back to 0.
    map->getScrollView()->setContentOffset({0, 150});
    EXPECT_FLOAT_EQ(map->getScrollView()->getContentOffset().y, 0);
}

TEST_F(MapScrollTest, GotoLevelPutsTheLevelAThirdUpTheScreenWithinTheContent) {
    loadCatalogue(300);
    useShape(MapShape{});
    setTopLevel(300);
    LevelSelectScene* map = openMap();
    engine::ScrollView* view = map->getScrollView();
    map->gotoLevel(100);
    // Level 100 is slot 19 of the second cycle, at 300 + 4000 + 971.5 = 5271.5, so the content
    // offset is far below 0 here.
    EXPECT_NEAR(view->getContentOffset().y + map->getOffsetForLevel(100),
                LevelSelectScene::kLevelScreenHeight, 0.01f);
    // Low levels cannot scroll below the content's bottom.
    map->gotoLevel(1);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
}

// The limit is the level whose top edge ends the content: the last one before the lock, or the
// catalogue's last when no lock is shown.
struct LockCase {
    int top;
    int levelCount;
    bool lockShown;
    int limit;
};

TEST_F(MapScrollTest, TheLockSitsAboveTheLastLevelOfTheChapterAndTheContentEndsAboveIt) {
    // The limits fit 15 x (top / 15 + 1) - 1 in whole numbers: 80 gives 89. For 90 it would be
    // 104, past the 100 levels there are, so the lock is hidden and the limit is 100.
    const LockCase cases[] = {
        {1, 100, true, 14},  {14, 100, true, 14},   {15, 100, true, 29},    {29, 100, true, 29},
        {80, 100, true, 89}, {90, 100, false, 100}, {100, 100, false, 100}, {3, 10, false, 10},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE("top " + std::to_string(c.top) + " of " + std::to_string(c.levelCount));
        loadCatalogue(c.levelCount);
        useShape(MapShape{});
        setTopLevel(c.top);
        LevelSelectScene* map = openMap();
        // Slots can lie at fractions, and the map rounds down: level 14 ends at 300 + 30 + 13 x
        // 48.5 + 20 = 980.5, which becomes 980.
        const float top = std::floor(map->getOffsetForLevel(c.limit));
        EXPECT_EQ(map->getMapLock()->isVisible(), c.lockShown);
        EXPECT_FLOAT_EQ(map->getScrollView()->getInnerContainerSize().height,
                        top + LevelSelectScene::kContentAboveLock);
        // 50 is half the lock's height of 100, so its lower edge rests on the limit's top edge.
        // The place is the same when the lock is hidden.
        EXPECT_FLOAT_EQ(map->getMapLock()->getPositionY(), top + 50);
        scene()->removeAllChildren();
        engine::LayoutLoader::instance().clearCache();
    }
}

TEST_F(MapScrollTest, TheLockFadesWhenTheContentIsPulledPastItsTop) {
    loadCatalogue(100);
    useShape(MapShape{});
    setTopLevel(30);
    LevelSelectScene* map = openMap();
    engine::ScrollView* view = map->getScrollView();
    // The offset at which the content's top meets the view's top. It is negative, as the content
    // is taller than the view; going lower pulls the content past its end.
    const float lowest = view->getViewSize().height - view->getInnerContainerSize().height;
    view->setContentOffset({0, lowest - 80});
    // The fade takes time, so it is given half a second.
    app().advance(0.5f);
    EXPECT_EQ(map->getMapLock()->getOpacity(), LevelSelectScene::kLockFadedOpacity);
    view->setContentOffset({0, lowest});
    // No time passes before this check: back within its range, the lock must be opaque at once.
    EXPECT_EQ(map->getMapLock()->getOpacity(), 255);
}

}  // namespace
}  // namespace map_test
