// What the play scene gives back when it goes: effects and score labels cut short.
#include "PlayFixture.h"
#include "game/base/EffectNode.h"

namespace playtest {
namespace {

using SceneExitTest = PlayTest;

constexpr int kEffectKind = 20;

TEST_F(SceneExitTest, EffectsAndLabelsStillPlayingGoBackToTheirPools) {
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    SpawnManager* factory = SpawnManager::getInstance();
    // Pools hand out what they hold first; an empty pool makes a new one.
    const int effectsBefore = factory->pooledEffectCount(kEffectKind);
    const int labelsBefore = factory->pooledLabelCount();
    Board* board = play->getCurrentBoard();
    board->showEffect(factory->spawnEffect(kEffectKind), {0, 0}, 30.0f, 1.0f);
    board->showEffectDelay(factory->spawnEffect(kEffectKind), {0, 0}, 10.0f, 30.0f, 1.0f);
    board->showScoreLabel(120, {0, 0}, 1);
    app().step(3);
    const int effectsOut = effectsBefore - factory->pooledEffectCount(kEffectKind);
    const int labelsOut = labelsBefore - factory->pooledLabelCount();

    play->endGame(false);
    ASSERT_TRUE(backOnMap());
    app().step();
    // The effects were either taken from the pool or made afresh: both come back.
    EXPECT_EQ(factory->pooledEffectCount(kEffectKind), effectsBefore + (2 - effectsOut));
    EXPECT_EQ(factory->pooledLabelCount(), labelsBefore + (1 - labelsOut));
}

TEST_F(SceneExitTest, AnEffectThatEndedInTimeIsNotGivenBackTwice) {
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    SpawnManager* factory = SpawnManager::getInstance();
    Board* board = play->getCurrentBoard();
    board->showEffect(factory->spawnEffect(kEffectKind), {0, 0}, 0.1f, 1.0f);
    app().advance(0.5f);
    const int pooled = factory->pooledEffectCount(kEffectKind);
    play->endGame(false);
    ASSERT_TRUE(backOnMap());
    app().step();
    EXPECT_EQ(factory->pooledEffectCount(kEffectKind), pooled);
}

TEST_F(SceneExitTest, LeavingHandsTheDialogsBackAndPlaysTheMenuMusic) {
    GamePlayScene* play = startLevel(kWinInOne);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(LevelDialogHost::get(), play);
    play->endGame(false);
    ASSERT_TRUE(backOnMap());
    // The map talks to the dialogs again.
    EXPECT_EQ(LevelDialogHost::get(), LevelSelectScene::_instance);
    const std::vector<std::string> music = app().audio().files(engine::AudioCall::Op::PlayMusic);
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back(), "mainmenu.ogg");
}

}  // namespace
}  // namespace playtest
