/*
 * Defines the shared play flags; clearing resets three of them and leaves _isLevelScene as it is.
 */
#include "game/base/GameState.h"

bool GameState::_isPaused = false;
bool GameState::_isEnded = false;
bool GameState::_isBonusTime = false;
bool GameState::_isLevelScene = true;

void GameState::clearPlayFlags() {
    _isPaused = false;
    _isEnded = false;
    _isBonusTime = false;
}
