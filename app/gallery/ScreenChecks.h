#pragma once

#include <string>
#include <vector>

class GamePlayScene;
class GameWinDialog;
class LevelSelectScene;
class ScalingButton;
namespace engine {
class Node;
struct Rect;
}  // namespace engine

// What a player would notice on a screen, measured from the nodes that draw it, in design
// units: a board running off the design area, texts overlapping each other, touching a
// picture or leaving their panel, an earned star smaller than its slot, the map's lock over
// a level button. Each check adds one line per fault to `problems`.
namespace vellomar::gallery {

struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool overlaps(const Box& o, float margin = 0) const;
    bool contains(const Box& o, float margin = 0) const;
    std::string describe() const;
};

// Where `node` is drawn on the design area (its content rectangle through its transform).
Box drawnBox(const engine::Node& node);
// Where a rectangle in `node`'s own units lies on the design area.
Box areaBox(const engine::Node& node, const engine::Rect& area);

// Every cell of the board being played lies inside the 720 x 1280 design area, and while
// the boards stand still no other board shows a cell on it.
void checkBoardOnScreen(GamePlayScene& play, std::vector<std::string>& problems);

// In every dialog on `scene`: no two texts overlap, no text touches a picture it does not
// stand on, and every text stays on the dialog's panel ("ui"/"bg").
void checkDialogTexts(engine::Node& scene, std::vector<std::string>& problems);

// Every star the win dialog has landed is as big as its empty slot and stands in it.
void checkEarnedStars(GameWinDialog& dialog, std::vector<std::string>& problems);

// The map's lock covers no level button.
void checkMapLock(LevelSelectScene& map, std::vector<std::string>& problems);

// What a screen of another shape than the design's can spoil: a picture that must keep its
// shape drawn squeezed in the window (its width over height in window pixels not its own),
// or a button drawn, and so touched, outside the window.
void checkKeepsShape(const engine::Node& node, std::vector<std::string>& problems);
void checkInWindow(const engine::Node& node, std::vector<std::string>& problems);
// A button's picture keeps its shape inside the window, and its touch area is where the
// picture is, inside the window too.
void checkButton(const ScalingButton& button, std::vector<std::string>& problems);

// The play screen's target bar and booster bar keep their shape inside the window, their
// buttons too, and no cell of the board in play lies under either bar; the cells are square.
void checkPlayBars(GamePlayScene& play, std::vector<std::string>& problems);

// The chapter overview's chapter buttons and its close button keep their shape.
void checkChapterOverview(engine::Node& scene, std::vector<std::string>& problems);

// The splash's title and loading bar with its text keep their shape.
void checkSplashScreen(engine::Node& scene, std::vector<std::string>& problems);

// The start screen's title and play button keep their shape.
void checkStartScreen(engine::Node& scene, std::vector<std::string>& problems);

// The map's pictures, its level buttons and its header's buttons keep their shape, the
// header's inside the window.
void checkMapShapes(LevelSelectScene& map, std::vector<std::string>& problems);

}  // namespace vellomar::gallery
