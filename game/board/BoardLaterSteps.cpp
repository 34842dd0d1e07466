// The steps the turn loop calls for obstacles, collectibles, active elements, conveyors,
// hints and the bonus time. Until a board holds what a step works on, the step has
// nothing to do and answers so; each kind's rules replace its step here.
#include "game/board/Board.h"
#include "game/candies/CandySprite.h"

// Marks, frost, seeds, packages and snakes have their steps in BoardMarks.cpp,
// BoardObstacle*.cpp and BoardSnake.cpp; the conveyors theirs in BoardConveyorStep.cpp;
// drop items and the fox in BoardCollect.cpp, the doors in BoardDoor.cpp.

// Makers, flux pieces, cannons and rotating bombs have their steps in BoardMaker.cpp,
// BoardFlux.cpp, BoardCannon.cpp and BoardBombRotation.cpp.

// The hint search, the hint and the shuffle live in BoardHint*.cpp and BoardShuffle*.cpp;
// the bonus time in BoardBonusTime.cpp.
