/*
 * Builds the lose dialog entirely in its constructor: it attaches the layout, runs the timeline
 * loaded from the same file on the layout's root, then looks up the buttons and writes the current
 * level's number.
 */
#include "game/meta/GameLoseDialog.h"

#include <string>

#include "engine/content/Label.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Timeline.h"
#include "game/board/Level.h"
#include "game/board/LevelManager.h"

GameLoseDialog::GameLoseDialog() {
    initWithMask(true, kMaskColor);
    Layout layout = attachLayout(kLayoutFile);
    engine::Timeline* timeline = engine::loadTimeline(kLayoutFile);
    layout.root->runAction(timeline);
    timeline->playFrom(0, true);

    _tryAgainButton = wrapButton(layout.ui, "btn_tryagain", nullptr);
    _closeButton = wrapButton(layout.ui, "btn_close", nullptr);
    _levelLabel = layout.ui ? layout.ui->getChildByName<engine::Label>("lbl_level") : nullptr;
    const Level* level = LevelManager::getInstance()->getCurrentLevel();
    // Without a label or a current level, the label text is left untouched.
    if (_levelLabel && level) {
        _levelLabel->setString("Level " + std::to_string(level->levelNumber));
    }
}
