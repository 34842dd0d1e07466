#pragma once

#include "tools/sounds/Audio.h"

// The recipes of the sound effects, one function per file of the sound table, grouped by
// where the game uses them.
namespace sounds {

// Interface, announcements and results (EffectsUi.cpp).
Audio alGo();
Audio alHappyVoice();
Audio button1();
Audio leaderboardMovement();
Audio leaderboardMovementComplete();
Audio levelClose();
Audio levelEnd();
Audio levelEndStar();
Audio levelLoss();
Audio levelOpen();
Audio mainmenuButtonClick();
Audio starAchieved();
Audio wheelWin();

// Matches, cascades and specials (EffectsMatches.cpp).
Audio cascade(int step);  // 1..4, rising with the step
Audio hintMatch();
Audio hintPaw();
Audio match3();
Audio matchBomb();
Audio matchBombAndBomb();
Audio matchBombAndLine();
Audio matchButterfly();
Audio matchKey();
Audio matchLamp();
Audio matchLampAndLamp();
Audio matchLine();
Audio mismatch();
Audio noMoreMatches();

// Boosters, bonus time and flights (EffectsBoosters.cpp).
Audio bonusFly();
Audio boosterAdditionalMoves();
Audio boosterGildedButterfly();
Audio boosterGildedCross();
Audio boosterGildedRainbow();
Audio magicCarpetFlyby();
Audio magicTimeAppear();
Audio relicPieceFly();

// Obstacles and board elements (EffectsObstacles.cpp).
Audio chainDestroy();
Audio conveyorBeltMove();
Audio doorOpen();
Audio foxReact();
Audio gooAppear();
Audio gooBombChange();
Audio gooBombDestroy();
Audio gooBombTransform();
Audio gooBreak();
Audio mamuletCharge(int charge);  // 1..8, rising with the charge
Audio mamuletTrigger();
Audio markCleared();
Audio blasterDisappear();
Audio blasterFire();
Audio blasterShake();
Audio snakeJump();
Audio snakeLand();
Audio soilDestroy();
Audio stoneCracks();

}  // namespace sounds
