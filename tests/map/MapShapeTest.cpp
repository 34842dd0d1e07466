// The map in windows of the shapes players have (tall phones, the design's 9:16, tablets):
// the map itself is stretched with the window, its level buttons stay round, and a tap where
// a button is drawn opens its level.
#include "MapFixture.h"
#include "engine/content/Sprite.h"

namespace map_test {
namespace {

class MapShapeTest : public MapTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    MapShapeTest() { frameSize_ = GetParam(); }

    void SetUp() override {
        MapTest::SetUp();
        loadCatalogue(30);
        MapShape shape;
        shape.levels = {5, 5, 5, 5};
        useShape(shape);
    }

    static std::string where() {
        return std::to_string(int(GetParam().width)) + " x " +
               std::to_string(int(GetParam().height));
    }
};

TEST_P(MapShapeTest, TheLevelButtonsStayRoundAndATapWhereOneIsDrawnOpensItsLevel) {
    setTopLevel(4);
    rateAskedToday();
    LevelSelectScene* map = openMap();
    ASSERT_NE(map, nullptr);
    const engine::Size frame = GetParam();
    map->gotoLevel(3);
    app().step();
    for (int level = 1; level <= 4; ++level) {
        const LevelButton* button = map->findButtonForLevel(level);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->getImage(), nullptr);
        const engine::Sprite& image = *button->getImage();
        const engine::Size size = image.getContentSize();
        const engine::Vec2 a = image.convertToWorldSpace({0, 0});
        const engine::Vec2 b = image.convertToWorldSpace({size.width, size.height});
        const float width = std::abs(b.x - a.x) * frame.width / 720;
        const float height = std::abs(b.y - a.y) * frame.height / 1280;
        EXPECT_NEAR(width / height, size.width / size.height, 0.01f * size.width / size.height)
            << "level " << level << " in " << where();
    }
    // The finger lands in the middle of the button as drawn.
    const engine::Sprite& three = *map->findButtonForLevel(3)->getButton()->getSprite();
    const engine::Size size = three.getContentSize();
    app().tap(three.convertToWorldSpace({size.width / 2, size.height / 2}));
    app().step();
    const auto starts = dialogsOnMap<OpenLevelDialog>();
    ASSERT_EQ(starts.size(), 1u) << where();
    EXPECT_EQ(starts[0]->_level->levelNumber, 3) << where();
}

INSTANTIATE_TEST_SUITE_P(Windows, MapShapeTest,
                         ::testing::Values(engine::Size{720, 1280}, engine::Size{720, 1600},
                                           engine::Size{1080, 2340}, engine::Size{768, 1024},
                                           engine::Size{1536, 2048}));

}  // namespace
}  // namespace map_test
