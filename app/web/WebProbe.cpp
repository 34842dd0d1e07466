// What a test driver of the page may ask the game: which screen shows, where the things a
// player presses are (design units, y up), whether the board waits for the player and how
// many moves it has left, whether the game is paused (in the background), and whether the
// saved progress is still being copied to the browser's storage. Read-only: the driver acts through
// the page's own mouse events.
#include <emscripten/emscripten.h>

#include <sstream>
#include <string>

#include "app/play/SwapFinder.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/backends/web/BrowserCalls.h"
#include "engine/content/CheckBox.h"
#include "engine/content/Sprite.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/base/SoundManager.h"
#include "game/board/Board.h"
#include "game/flow/GamePlayScene.h"
#include "game/flow/StartScene.h"
#include "game/flow/TargetBar.h"
#include "game/meta/GamePauseDialog.h"
#include "game/meta/LevelButton.h"
#include "game/meta/LevelSelectScene.h"
#include "game/meta/OpenLevelDialog.h"
#include "game/ui/ScalingButton.h"

namespace {

// Searches depth first, testing a node before its children, and answers the first match in child
// order. A null root gives null, so a caller can pass a scene that may not exist.
template <class T>
T* findInTree(engine::Node* node) {
    if (node == nullptr) {
        return nullptr;
    }
    if (auto* found = dynamic_cast<T*>(node)) {
        return found;
    }
    for (engine::Node* child : node->getChildren()) {
        if (T* found = findInTree<T>(child)) {
            return found;
        }
    }
    return nullptr;
}

// Writes one flat JSON object, key by key, in call order. Names and texts go out as they stand,
// without escaping, so they must hold no quotes or backslashes; the callers here pass plain
// literals.
class Json {
public:
    void point(const char* name, engine::Vec2 at) {
        key(name);
        out_ << '[' << at.x << ',' << at.y << ']';
    }
    // A null node leaves its key out altogether, so the reader finds a name missing instead of a
    // wrong position.
    void node(const char* name, const engine::Node* node) {
        if (node != nullptr) {
            point(name, engine::HeadlessApp::centreOf(*node));
        }
    }
    void value(const char* name, long value) {
        key(name);
        out_ << value;
    }
    void text(const char* name, const std::string& value) {
        key(name);
        out_ << '"' << value << '"';
    }
    // Adds only the closing brace. The opening one comes with the first key, so at least one value
    // must have been written before.
    std::string done() { return out_.str() + '}'; }

private:
    void key(const char* name) {
        out_ << (first_ ? "{" : ",") << '"' << name << "\":";
        first_ = false;
    }
    std::ostringstream out_;
    bool first_ = true;
};

void describeStart(Json& json, StartScene& start) {
    if (ScalingButton* play = start.getPlayButton()) {
        json.node("play", play->getSprite());
    }
    json.node("settings", start.findChildByName(StartScene::kSettingsCheckName));
    // The music box is named only while its panel is visible, since a hidden one is nothing a
    // player could press.
    if (start.getSettingsPanel() != nullptr && start.getSettingsPanel()->isVisible()) {
        json.node("music", start.getSettingsPanel()->findChildByName(StartScene::kMusicCheckName));
    }
}

// Takes the scene as well as the map because the dialog is searched for from the scene's root and
// need not lie below the map's node.
void describeMap(Json& json, engine::Scene& scene, LevelSelectScene& map) {
    if (LevelButton* first = map.findButtonForLevel(1); first && first->getButton()) {
        json.node("level1", first->getButton()->getSprite());
    }
    // Named once the dialog has dropped in: before, its button takes no tap.
    if (auto* dialog = findInTree<OpenLevelDialog>(&scene);
        dialog && dialog->_playButton && dialog->takesTouches()) {
        json.node("dialogPlay", dialog->_playButton->getSprite());
    }
}

void describePlay(Json& json, GamePlayScene& play) {
    if (TargetBar* bar = play.getTargetBar()) {
        json.value("moves", bar->getShownMoves());
    }
    Board* board = play.getCurrentBoard();
    if (board == nullptr) {
        // Without a board the answer stops here: pauseDialog, atRest and the swap points are then
        // absent, not zero.
        return;
    }
    json.value("pauseDialog", findInTree<GamePauseDialog>(&play) != nullptr ? 1 : 0);
    const bool rest = vellomar::app::boardAtRest(*board);
    json.value("atRest", rest ? 1 : 0);
    // Swaps are looked for only at rest. Otherwise the decltype expression makes an empty list of
    // the same type, so no swap points are given while the board is busy.
    const auto swaps = rest ? vellomar::app::allowedSwaps(*board)
                            : decltype(vellomar::app::allowedSwaps(*board)){};
    if (!swaps.empty()) {
        // One allowed swap is enough for a driver to make a move: press at swapFrom, release at
        // swapTo.
        const auto [from, to] = vellomar::app::swapDrag(*board, swaps.front());
        json.point("swapFrom", from);
        json.point("swapTo", to);
    }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* vellomar_probe() {
    // Static, so that the returned pointer stays valid after the call. The next call overwrites
    // the text, so the caller must copy it first.
    static std::string answer;
    Json json;
    json.value("storeBusy", vellomar_web_store_busy());
    json.value("musicOn", SoundManager::_bgMusicOn ? 1 : 0);
    json.value("paused", engine::Director::getInstance()->isPaused() ? 1 : 0);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The first of play, map and start found in the tree names the screen. With no running scene
    // all three searches give null and the last branch answers "none".
    if (auto* play = findInTree<GamePlayScene>(scene)) {
        json.text("screen", "play");
        describePlay(json, *play);
    } else if (auto* map = findInTree<LevelSelectScene>(scene)) {
        json.text("screen", "map");
        describeMap(json, *scene, *map);
    } else if (auto* start = findInTree<StartScene>(scene)) {
        json.text("screen", "start");
        describeStart(json, *start);
    } else {
        json.text("screen", scene != nullptr ? "other" : "none");
    }
    answer = json.done();
    return answer.c_str();
}
