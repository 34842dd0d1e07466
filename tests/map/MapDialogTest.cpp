/*
 * Runs the chapter overview on a real map in the headless engine and checks its rows, its taps and
 * its reuse. Progress is stored before the overview opens, because the rows show the stars and
 * open chapters found at that time. The panel is reached through its static instance, and half a
 * second of engine time follows each opening, tap or close so that slides and scrolls have ended
 * before anything is read.
 */
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "engine/content/Button.h"
#include "engine/content/Label.h"
#include "engine/content/ScrollView.h"
#include "engine/content/Sprite.h"
#include "game/board/Level.h"
#include "game/meta/MapDialog.h"
#include "game/ui/ScalingButton.h"

namespace map_test {
namespace {

// The chapter overview over a map of 40 levels: chapters 1-15, 16-30 and 31-40.
class MapDialogTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        loadCatalogue(40);
        useShape(MapShape{});
    }

    MapDialog* openOverview() {
        LevelSelectScene::_instance->showMapNavDialog();
        app().advance(0.5f);
        return MapDialog::_instance;
    }

    // Climbs from the chapter's button to the row that holds it, then down to the star text. The
    // chapter counts from 0. A row without a star box gives null, which the caller asserts on.
    static engine::Label* starLabelOf(int chapter) {
        engine::Node* button = MapDialog::_instance->_chapterButtons.at(chapter);
        engine::Node* box = button->getParent()->findChildByName("label_star");
        return box ? box->findChildByName<engine::Label>("lbl_starnumber") : nullptr;
    }
};

TEST_F(MapDialogTest, OneRowPerChapterWithItsStarsAndOnlyOpenChaptersTakeTaps) {
    setTopLevel(17);
    // Must follow setTopLevel, since it records the top level of that moment as the one last asked
    // about.
    rateAskedToday();
    setStars(1, 3);
    setStars(15, 2);
    setStars(16, 1);
    LevelSelectScene* map = openMap();
    MapDialog* dialog = openOverview();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), map);
    ASSERT_EQ(dialog->_chapterButtons.size(), 3u);
    // Three stars per level: 15 levels give 45 and the last ten give 30. Levels 15 and 16 sit on
    // either side of a chapter border, so 3 + 2 counts for the first row and only 1 for the
    // second.
    const char* stars[] = {"5 / 45", "1 / 45", "0 / 30"};
    // Top level 17 lies in the second chapter; the third starts at 31 and stays shut.
    const bool open[] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* button = dynamic_cast<engine::Button*>(dialog->_chapterButtons[i]);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isEnabled(), open[i]);
        ASSERT_NE(starLabelOf(i), nullptr);
        EXPECT_EQ(starLabelOf(i)->getString(), stars[i]);
    }
    // Three chapters and a row to spare, spread over the whole view: four plain rows would
    // leave its top empty.
    EXPECT_FLOAT_EQ(dialog->_container->getContentSize().height, MapDialog::kViewHeight);
    // Slid in from the right to its resting place.
    EXPECT_FLOAT_EQ(dialog->getPositionX(), 0);
}

TEST_F(MapDialogTest, AChapterOpenedSinceTheLastLookShowsAsOpen) {
    setTopLevel(10);
    openMap();
    MapDialog* dialog = openOverview();
    EXPECT_FALSE(dynamic_cast<engine::Button*>(dialog->_chapterButtons[1])->isEnabled());
    dialog->close(false, nullptr);
    app().advance(0.5f);
    // 16 is the lowest top level that opens the second chapter.
    setTopLevel(16);
    rateAskedToday();
    dialog = openOverview();
    EXPECT_TRUE(dynamic_cast<engine::Button*>(dialog->_chapterButtons[1])->isEnabled());
}

TEST_F(MapDialogTest, TappingAChapterScrollsTheMapToItsFirstLevelAndCloses) {
    setTopLevel(40);
    rateAskedToday();
    LevelSelectScene* map = openMap();
    MapDialog* dialog = openOverview();
    // Holds the panel so that its parent can still be read after it has left the map.
    engine::RefPtr<MapDialog> kept(dialog);
    app().tap(*dialog->_chapterButtons[1]);
    app().advance(0.5f);
    EXPECT_EQ(LevelManager::getInstance()->getCurrentLevel()->levelNumber, 16);
    // Content offset plus the level's height in the content is its height on screen.
    EXPECT_NEAR(map->getScrollView()->getContentOffset().y + map->getOffsetForLevel(16),
                LevelSelectScene::kLevelScreenHeight, 0.01f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_NE(map->findButtonForLevel(16), nullptr);
}

TEST_F(MapDialogTest, ATapLeftOfThePanelClosesItAndStillReachesTheMap) {
    setTopLevel(3);
    LevelSelectScene* map = openMap();
    MapDialog* dialog = openOverview();
    engine::RefPtr<MapDialog> kept(dialog);
    // Level 1's button lies left of the panel on the test map.
    map->gotoLevel(1);
    LevelButton* one = map->findButtonForLevel(1);
    ASSERT_NE(one, nullptr);
    const engine::Vec2 at = engine::HeadlessApp::centreOf(*one->getButton()->getSprite());
    // The case means something only if the button lies within the strip where taps pass through,
    // so this is checked before tapping.
    ASSERT_LT(at.x, MapDialog::kPassRect.maxX());
    app().tap(at);
    app().advance(0.5f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(dialogsOnMap<OpenLevelDialog>().size(), 1u);
}

// A thumb rests on the overview's close button while another finger picks a chapter. The
// overview is one panel shown again and again: shown anew it holds no press, and lifting
// the thumb over it then does not close it.
TEST_F(MapDialogTest, AFingerHeldWhileTheOverviewClosesLeavesNoPressForItsNextShowing) {
    constexpr int kThumb = 0;
    constexpr int kFinger = 1;
    setTopLevel(40);
    rateAskedToday();
    LevelSelectScene* map = openMap();
    MapDialog* dialog = openOverview();
    engine::RefPtr<MapDialog> kept(dialog);
    ScalingButton* close = dialog->_closeButton;
    ASSERT_NE(close, nullptr);
    // Read before the press, as the scale the button must have again at the next showing.
    const float restingScale = close->getSprite()->getScale();
    const engine::Vec2 thumb = engine::HeadlessApp::centreOf(*close->getSprite());
    app().touchBegan(thumb, kThumb);
    app().advance(0.5f);
    ASSERT_TRUE(close->isPressed());
    // A separate touch id keeps the thumb's touch down while the chapter is picked.
    app().tap(*dialog->_chapterButtons[1], kFinger);
    app().advance(0.5f);
    ASSERT_EQ(dialog->getParent(), nullptr);

    app().tap(*map->getMapButton()->getSprite(), kFinger);
    app().advance(0.5f);
    // The same object must come back; with a fresh panel the checks on the old close button would
    // prove nothing.
    ASSERT_EQ(MapDialog::_instance, dialog);
    ASSERT_EQ(dialog->getParent(), map);
    EXPECT_FALSE(close->isPressed());
    EXPECT_FLOAT_EQ(close->getSprite()->getScale(), restingScale);
    app().touchEnded(thumb, kThumb);
    app().advance(0.5f);
    EXPECT_EQ(dialog->getParent(), map) << "a press from its last showing closed it";
}

}  // namespace
}  // namespace map_test
