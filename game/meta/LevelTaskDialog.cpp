/*
 * Announces a level's targets over the board and holds back the start of play until the
 * announcement is over. The layout is filled once at creation, with either the target widgets and
 * a description or the note for two targets left visible. After that a single action sequence,
 * started by show, carries the banner in and out and ends in finish. That last step clears the
 * parent and then asks the level dialog host to prepare the board, so play depends on the sequence
 * reaching its end. The widget placement is static and needs no banner, which lets another dialog
 * use it with the counts still missing.
 */
#include "game/meta/LevelTaskDialog.h"

#include <algorithm>
#include <new>

#include "engine/content/Label.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/Timeline.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "game/board/Level.h"
#include "game/meta/LevelDialogHost.h"
#include "game/meta/OpenLevelDialog.h"
#include "game/ui/ScaledLayer.h"
#include "game/ui/TargetNode.h"

LevelTaskDialog* LevelTaskDialog::createWithLevel(Level* level) {
    auto* dialog = new (std::nothrow) LevelTaskDialog();
    if (!dialog) {
        return nullptr;
    }
    if (!dialog->initWithLevel(level)) {
        dialog->release();
        return nullptr;
    }
    // The creation reference goes to the autorelease pool, so the caller must add the banner to a
    // parent or retain it.
    dialog->autorelease();
    return dialog;
}

bool LevelTaskDialog::initWithLevel(Level* level) {
    initWithMask(false, kMaskColor);
    _level = level;

    engine::Node* root = engine::loadLayout(kLayoutFile);
    engine::Timeline* timeline = engine::loadTimeline(kLayoutFile);
    root->runAction(timeline);
    timeline->playFrom(0, true);
    pro::ScaledLayer::addRootChild(this, root);

    engine::Node* ui = root->getChildByName("ui");
    // A missing "ui" node or level still counts as success: the bare layout runs through the same
    // sequence and the board gets prepared.
    if (!ui || !level) {
        return true;
    }
    _descriptionLabel = ui->getChildByName<engine::Label>("lbl_descpt");
    _twoTargetsNode = ui->getChildByName("node_for_target2");

    // One target shows its widget and description. With two, the widgets are still created but
    // stay hidden behind the note.
    const bool twoTargets = level->targetCount > 1;
    _targetNodes = placeTargetNodes(level, ui, ui->getChildByName("img_levelType"));
    for (TargetNode* node : _targetNodes) {
        node->setVisible(!twoTargets);
    }
    if (_descriptionLabel) {
        // For a kind without a text the label keeps the one from the layout.
        if (const char* text = OpenLevelDialog::backLabelFor(level->kind)) {
            _descriptionLabel->setString(text);
        }
        _descriptionLabel->setVisible(!twoTargets);
    }
    if (_twoTargetsNode) {
        _twoTargetsNode->setVisible(twoTargets);
    }
    return true;
}

std::vector<TargetNode*> LevelTaskDialog::placeTargetNodes(Level* level, engine::Node* parent,
                                                           engine::Node* placeholder,
                                                           Counts counts) {
    std::vector<TargetNode*> nodes;
    if (!level || !parent || !placeholder) {
        return nodes;
    }
    // The cap keeps the loop inside the level's fixed target arrays.
    const int n = level->targetCount < Level::kMaxTargets ? level->targetCount : Level::kMaxTargets;
    const engine::Vec2 at = placeholder->getPosition();
    for (int i = 0; i < n; ++i) {
        const Level::Target& target = level->targets[i];
        // A target that was overshot, say at -2, shows 0.
        const std::int32_t count =
            counts == Counts::Left ? std::max(level->targetsLeft[i].count, 0) : target.count;
        TargetNode* node = TargetNode::create(toCandyId(target.id), count);
        if (!node) {
            continue;
        }
        node->done = false;
        node->updateState();
        // Centres the row on the placeholder: one target gets offset 0, two get -70 and +70. A
        // widget that could not be created leaves its place empty, since the others keep their
        // index.
        const float x = at.x + kTargetSpacing * static_cast<float>(i) -
                        (kTargetSpacing / 2 * static_cast<float>(n) - kTargetSpacing / 2);
        node->setPosition(x, at.y);
        node->setScaleX(placeholder->getScaleX());
        node->setScaleY(placeholder->getScaleY());
        parent->addChild(node);
        nodes.push_back(node);
    }
    // Removed last, because the loop reads its scale for each widget.
    placeholder->removeFromParent();
    return nodes;
}

void LevelTaskDialog::show(engine::Node* parent, int zOrder, engine::FiniteTimeAction*, bool) {
    // A banner already on a parent ignores the call, which would otherwise add a second veil and a
    // second sequence.
    if (!parent || getParent()) {
        return;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    veil_ = engine::LayerColor::create({0, 0, 0, 0});
    veil_->setPosition(win.width / 2, win.height / 2);
    veil_->setScale(kVeilScale);
    veil_->setVisible(true);
    parent->addChild(veil_.get(), kVeilZOrder);

    parent->addChild(this, zOrder);
    onBeforeShow();
    setVisible(false);
    _mask->setVisible(false);

    // From show to finish this takes 1 + 0.7 + 1 + 0.5 + 0.3 = 3.5 seconds. Both moves are
    // relative and go down by one window height, so the banner ends two heights below its starting
    // point.
    runAction(engine::Sequence::create(engine::DelayTime::create(kWaitBeforeSeconds),
                                       engine::Show::create(),
                                       engine::MoveBy::create(kFallSeconds, {0, -win.height}),
                                       engine::DelayTime::create(kHoldSeconds),
                                       engine::MoveBy::create(kLeaveSeconds, {0, -win.height}),
                                       engine::DelayTime::create(kWaitAfterSeconds),
                                       engine::CallFunc::create([this] { finish(); })));
}

void LevelTaskDialog::finish() {
    engine::RefPtr<LevelTaskDialog> keep(this);  // the parent may hold the last reference
    if (veil_) {
        veil_->setVisible(false);
        veil_->removeFromParent();
        veil_ = nullptr;
    }
    removeFromParentAndCleanup(true);
    // Comes last, when veil and banner have already left the parent. Without a host the banner
    // just goes away.
    if (LevelDialogHost* host = LevelDialogHost::get()) {
        host->prepareCurrentBoard();
    }
}

// Empty, so a key cannot take the banner away before the sequence has reached finish.
void LevelTaskDialog::onKeyReleased(engine::KeyCode, engine::Event*) {}
