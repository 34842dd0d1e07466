// The map in windows of the shapes players have (tall phones, the design's 9:16, tablets):
// the map itself is stretched with the window, its level buttons stay round, and a tap where
// a button is drawn opens its level.
#include "MapFixture.h"
#include "engine/content/ScrollView.h"
#include "engine/content/Sprite.h"
#include "support/ScreenShape.h"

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

    static float squeeze(const engine::Node& node) {
        return testsupport::squeeze(node, GetParam());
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

// The whole map, road and trees with the buttons, keeps its shape, and it follows the
// finger: the button the player drags stays under the finger.
TEST_P(MapShapeTest, TheMapKeepsItsShapeAndADraggedButtonStaysUnderTheFinger) {
    setTopLevel(4);
    rateAskedToday();
    LevelSelectScene* map = openMap();
    ASSERT_NE(map, nullptr);
    for (const BgSegment* segment : map->getSegments()) {
        EXPECT_NEAR(squeeze(*segment->node), 1, 0.01f) << where();
    }
    map->gotoLevel(1);
    app().step();
    const engine::Sprite& one = *map->findButtonForLevel(1)->getButton()->getSprite();
    const engine::Vec2 from = engine::HeadlessApp::centreOf(one);
    const engine::Vec2 to = from - engine::Vec2{0, 150};  // down: the levels above come in
    app().touchBegan(from);
    app().step();
    for (int i = 1; i <= 5; ++i) {
        app().touchMoved(from + (to - from) * (static_cast<float>(i) / 5));
        app().step();
    }
    const engine::Vec2 under = engine::HeadlessApp::centreOf(one);
    EXPECT_NEAR(under.y, to.y, 1.0f) << where();
    EXPECT_NEAR(under.x, to.x, 1.0f) << where();
    app().touchEnded(to);
    app().step();
}

// The chapter overview keeps its chapters in shape, and a tap where the second one is drawn
// takes the map to its first level, as far up the screen as in the design.
TEST_P(MapShapeTest, TheOverviewsChaptersKeepTheirShapeAndATapWhereOneIsDrawnOpensIt) {
    setTopLevel(30);
    rateAskedToday();
    LevelSelectScene* map = openMap();
    ASSERT_NE(map, nullptr);
    map->showMapNavDialog();
    app().advance(0.5f);
    MapDialog* dialog = MapDialog::_instance;
    ASSERT_NE(dialog, nullptr);
    engine::RefPtr<MapDialog> kept(dialog);
    ASSERT_EQ(dialog->_chapterButtons.size(), 2u);
    for (const engine::Node* chapter : dialog->_chapterButtons) {
        EXPECT_NEAR(squeeze(*chapter), 1, 0.01f) << where();
    }
    EXPECT_NEAR(squeeze(*dialog->_closeButton->getSprite()), 1, 0.01f) << where();
    app().tap(engine::HeadlessApp::centreOf(*dialog->_chapterButtons[1]));
    app().advance(0.5f);
    EXPECT_EQ(LevelManager::getInstance()->getCurrentLevel()->levelNumber, 16) << where();
    EXPECT_EQ(dialog->getParent(), nullptr) << where();
    const engine::ScrollView& view = *map->getScrollView();
    const float share =
        (view.getContentOffset().y + map->getOffsetForLevel(16)) / view.getViewSize().height;
    EXPECT_NEAR(share, LevelSelectScene::kLevelScreenHeight / 1280, 0.001f) << where();
}

INSTANTIATE_TEST_SUITE_P(Windows, MapShapeTest,
                         ::testing::Values(engine::Size{720, 1280}, engine::Size{720, 1600},
                                           engine::Size{1080, 2340}, engine::Size{768, 1024},
                                           engine::Size{1536, 2048}));

}  // namespace
}  // namespace map_test
