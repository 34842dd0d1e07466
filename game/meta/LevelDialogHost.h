#pragma once

class Level;
class Popup;

namespace engine {
class Scene;
}

// What the level dialogs ask of the screens around them: the level map and the play scene
// implement it and register the instance that is on screen. Without a host the dialogs
// still open, fill their texts, play their sounds and close; only the steps that reach into
// those screens do nothing (tools and tests that show a dialog on its own).
class LevelDialogHost {
public:
    virtual ~LevelDialogHost() = default;

    // Whether the level map is the screen being shown, i.e. a start dialog was opened from
    // the map rather than over a finished level. The map is made when there is none.
    virtual bool isMapActive() { return false; }
    virtual void setMapActive(bool) {}
    // A new play scene for the catalogue's current level, or null when it cannot be made.
    virtual engine::Scene* createPlayScene() { return nullptr; }
    // Opens the lives dialog over `over`; a purchase there opens `level` afterwards.
    virtual void openBuyLivesDialog(Popup* /*over*/, Level* /*level*/) {}
    // The level actually starts: the play scene's current board begins its turn loop.
    virtual void prepareCurrentBoard() {}
    // The play scene continues after the pause dialog was dismissed with the back key.
    virtual void resumeGame() {}

    static LevelDialogHost* get() { return _instance; }
    // The host now on screen; null when it goes away.
    static void set(LevelDialogHost* host) { _instance = host; }

private:
    inline static LevelDialogHost* _instance = nullptr;
};
