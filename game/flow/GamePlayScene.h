#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/board/BoardHost.h"
#include "game/flow/PlayBoardHost.h"
#include "game/meta/LevelDialogHost.h"
#include "game/progress/HeartTicker.h"
#include "game/ui/ScaledLayer.h"

namespace engine {
class Scene;
}
class Board;
class BoosterBar;
class GameData;
class Level;
class LevelManager;
class Popup;
class TargetBar;

// The screen of one level being played: the background, the target bar, the booster bar,
// one board per board of the level and the dialogs of the play flow. The boards decide when the
// level is won or lost (they report through BoardHost); this scene decides what follows: the result
// dialogs, extra moves, pause, restart, the next board of a level with several, recording
// the result in GameData and the way back to the level map.
//
// Life: created paused (GameState::_isPaused) with the target banner or the preview of the
// boards running; the end of the enter transition lets it run, and the banner starts the
// current board. It leaves by being replaced (restart) or popped (map, next level); on its
// exit the effects and score labels its boards had in flight go back to the factory's
// pools.
class GamePlayScene : public pro::ScaledLayer, public BoardHost, public LevelDialogHost {
public:
    static constexpr int kMaxBoards = 5;
    static constexpr int kDialogZ = 28;
    static constexpr int kBackgroundZ = 0;
    static constexpr int kTargetBarZ = 2;
    static constexpr int kBoosterBarZ = 3;
    static constexpr int kBoardZ = 4;
    // A board's holder while the boards slide.
    static constexpr int kSlidingBoardZ = 1;
    static constexpr const char* kBackgroundImage = "image/background/gamebg.jpg";
    // The gold price of five more moves (the target bar counts them in).
    static constexpr int kExtraMovesPrice = 25;
    // The reward id of the video that pays five moves.
    static constexpr int kMovesVideoReward = 2;
    // Up to this level the win dialog waits a moment, so a new player sees the last blast.
    static constexpr int kQuickWinDialogLevel = 5;
    static constexpr float kWinDialogDelay = 0.2f;
    // The preview of a level with several boards: a wait, the slide there, a pause, back.
    static constexpr float kPreviewWait = 1.0f;
    static constexpr float kPreviewPause = 0.5f;
    // The slide to the next board.
    static constexpr float kSwitchWait = 0.5f;
    static constexpr float kSwitchSlide = 1.5f;

    // What the player chose the last time a play scene was left (for the program's
    // summary and for tests): back to the map, on to the next level, or a new attempt.
    enum class Leave { None, Map, NextLevel, Restart };

    // A new scene with a new play scene for the catalogue's current level; null when there
    // is no current level or one of its boards cannot be built.
    static engine::Scene* createScene();
    // The play scene being shown, or null.
    static GamePlayScene* getInstance() { return _instance; }
    static Leave lastLeave() { return _lastLeave; }

    // The host's rewarded-video callback for five moves. Safe from any thread: the grant
    // runs on the main thread during the next frame, and only while a play scene shows the
    // out-of-moves dialog.
    static void onVideoAdsRewardedMove5();

    // ----- the screen
    Level* getLevel() const { return level_; }
    Board* getBoard(int index) const;
    Board* getCurrentBoard() const { return getBoard(currentBoard); }
    TargetBar* getTargetBar() const { return targetBar_; }
    BoosterBar* getBoosterBar() const { return boosterBar_; }
    std::int32_t currentBoard = 0;
    std::int32_t boardCount = 0;

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void update(float dt) override;

    // ----- board reports (BoardHost)
    void showWinDlg() override;
    void levelWon() override;
    void showOutOfMoveDlg() override;
    void showLoseDlg() override;
    void switchBoard() override;
    void setBoosterBarEnabled(bool enabled) override;
    void stopBoosterBar() override;
    CandyAndTargetID firstTargetId() const override;
    BoosterType armedBooster() const override;
    void boosterUsed() override;
    TargetSink* targetSink() const override;

    // ----- the dialogs' seam (LevelDialogHost)
    bool isMapActive() override { return false; }
    engine::Scene* createPlayScene() override { return createScene(); }
    void openBuyLivesDialog(Popup* over, Level* level) override;
    void prepareCurrentBoard() override;
    void resumeGame() override;

    // ----- the play flow
    void showPauseDlg();
    void winDlgShow();
    void restartGame();
    void endGame(bool quit);
    void startNextLevel();
    // Five more moves after running out: the board may end again, the bar counts them in.
    void grantExtraMoves();
    // Whether this attempt has met the level's targets (and is recorded as won).
    bool isWon() const { return winRecorded_; }

protected:
    GamePlayScene();
    ~GamePlayScene() override;

private:
    bool initScene();
    // Effects are played by number; the flow names its sounds by file, as the sound table
    // does.
    static void playSound(std::string_view file);
    void createChilds();
    void addBackground();
    void addBoosterBar();
    // ----- boards (GamePlaySceneBoards.cpp)
    bool showWholeBoard();
    float boardSlideScale() const;
    engine::Vec2 slideVector() const;
    void previewBoards();
    void openTaskDialog();
    void showOnlyBoardInPlay();
    void raiseBoard(Board* board, int z);
    void connectCurrentBoard();
    void onBoardSlid(int index);
    // ----- pause (GamePlayScenePause.cpp)
    void pauseGame();
    void resumePlay();
    void toggleBackKey(engine::Event* event);
    // Pauses (or resumes) everything of the boards and the two bars: their own actions and
    // timers and those of every layer below them.
    void freezePlay(bool paused);
    // ----- results (GamePlaySceneResults.cpp)
    void buyExtraMoves();
    // The win goes into the progress store the moment the targets are met, so leaving
    // during the bonus time keeps it; the bonus time's score is added when it is over.
    void recordWin();
    // The video's five moves, on the main thread.
    static void rewardMoves();
    // ----- leaving (GamePlaySceneLeave.cpp)
    void leaveToMap();
    // Back to the level map: the play scene is popped (or, when it was started without a
    // map beneath, replaced by one); the map is active again and runs its frame update.
    void popToMap(Leave why);
    // Stops everything the boards and the bar still run: the level they point at is
    // about to be replaced.
    void freezeBoards();
    // The effects and score labels handed out by the factory that the boards still show
    // go back to it; their pending ends would never run once the scene is gone.
    void returnPooledEffects();

    Level* level_ = nullptr;
    LevelManager* levelManager_ = nullptr;
    GameData* gameData_ = nullptr;
    std::array<Board*, kMaxBoards> boards_{};
    std::array<std::unique_ptr<PlayBoardHost>, kMaxBoards> boardHosts_{};
    TargetBar* targetBar_ = nullptr;
    BoosterBar* boosterBar_ = nullptr;
    HeartTicker heartTicker_;
    bool leaving_ = false;
    bool winRecorded_ = false;
    // The stars the win was first recorded with; three of them were paid in gold then.
    int recordedStars_ = 0;

    static GamePlayScene* _instance;
    static Leave _lastLeave;
};
