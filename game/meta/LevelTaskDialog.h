#pragma once

#include <vector>

#include "game/ui/Popup.h"

class Level;
class TargetNode;

namespace engine {
class Label;
class LayerColor;
}  // namespace engine

// The target banner that drops over the board when a level begins: the level's target (or
// a note that there are two), on a hidden mask. It runs on its own: it falls in, waits,
// leaves, removes itself and then lets the board start. The back key is ignored meanwhile.
class LevelTaskDialog : public Popup {
public:
    static constexpr const char* kLayoutFile = "dialog/LevelStartDlg.csb";
    // Target widgets stand this far apart, centred on the placeholder.
    static constexpr float kTargetSpacing = 140.0f;
    static constexpr int kVeilZOrder = 27;
    static constexpr float kVeilScale = 4.0f;
    static constexpr float kWaitBeforeSeconds = 1.0f;
    static constexpr float kFallSeconds = 0.7f;
    static constexpr float kHoldSeconds = 1.0f;
    static constexpr float kLeaveSeconds = 0.5f;
    static constexpr float kWaitAfterSeconds = 0.3f;

    static LevelTaskDialog* createWithLevel(Level* level);
    bool initWithLevel(Level* level);

    // Replaces the usual show: `action` and `delayed` are ignored. See the header comment.
    void show(engine::Node* parent, int zOrder, engine::FiniteTimeAction* action,
              bool delayed) override;
    // The back key neither closes the banner nor is stopped.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Which counts the target widgets show: what the level asks (the banner) or what is
    // still missing (the out-of-moves dialog, where the player decides on more moves).
    enum class Counts { Asked, Left };
    // One widget per target of `level`, added to `parent` around the placeholder's
    // position with its scale; the placeholder is then removed. Shared with the
    // out-of-moves dialog. Nothing happens without a level or a placeholder.
    static std::vector<TargetNode*> placeTargetNodes(Level* level, engine::Node* parent,
                                                     engine::Node* placeholder,
                                                     Counts counts = Counts::Asked);

    Level* _level = nullptr;                // owned by the level catalogue
    std::vector<TargetNode*> _targetNodes;  // children of "ui"
    engine::Label* _descriptionLabel = nullptr;
    engine::Node* _twoTargetsNode = nullptr;

protected:
    LevelTaskDialog() = default;

private:
    void finish();

    engine::RefPtr<engine::LayerColor> veil_;  // on the parent while the banner runs
};
