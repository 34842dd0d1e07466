/*
 * Lets the player jump to a chapter of the level map from a panel that slides in from the right.
 * One dialog is shared and kept between visits, while its rows are thrown away and rebuilt on each
 * refresh from the size of the catalogue, the top level and the stars. Rows are stacked from the
 * bottom up, with the first chapter lowest. A tap on an open chapter makes its first level
 * current, lets the map scroll there and closes the panel.
 */
#include "game/meta/MapDialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/Button.h"
#include "engine/content/Label.h"
#include "engine/content/LayoutLoader.h"
#include "engine/content/ScrollView.h"
#include "engine/content/Sprite.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "game/base/SoundManager.h"
#include "game/board/LevelManager.h"
#include "game/meta/LevelSelectScene.h"
#include "game/progress/GameData.h"
#include "game/ui/ScaledLayer.h"
#include "game/ui/Util.h"

MapDialog* MapDialog::_instance = nullptr;

namespace {

constexpr const char* kSliceFrame = "image/plist/mapnav/slide_scene_slice.png";
constexpr const char* kLineFrame = "image/plist/mapnav/map_line.png";
constexpr const char* kLevelFrame = "image/plist/mapnav/map_level.png";
constexpr float kSliceStep = 124;
constexpr float kLeftX = 80;

// Rounds up, for a of zero or more and b above zero: 45 levels at 20 per chapter give 64 / 20 = 3
// chapters, and 0 levels give 0.
int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// Five pictures repeat: chapters 0 to 4 take symbols 1 to 5, and chapter 5 takes symbol 1 again.
std::string landmarkFrame(int chapter) {
    return "image/plist/mapnav/BC_landmark_symbol_" + std::to_string(chapter % 5 + 1) + ".png";
}

// Chapter 0 when open gives "map_road_1a.png"; chapter 3 when closed gives "map_road_0b.png".
std::string roadFrame(bool open, int chapter) {
    return std::string("image/plist/mapnav/map_road_") + (open ? "1" : "0") +
           (chapter % 2 == 0 ? "a" : "b") + ".png";
}

engine::Sprite* addSprite(engine::Node* parent, const std::string& frame, engine::Vec2 at,
                          int z = 0) {
    // A missing frame adds nothing and returns null, so callers test the result before adjusting
    // the sprite.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite) {
        sprite->setPosition(at);
        parent->addChild(sprite, z);
    }
    return sprite;
}

}  // namespace

MapDialog::MapDialog() {
    // getInstance relies on this assignment: it returns _instance and does not store the created
    // dialog itself.
    _instance = this;
}

MapDialog::~MapDialog() {
    // The test keeps an older dialog's destruction from clearing the pointer to a newer one.
    if (_instance == this) {
        _instance = nullptr;
    }
}

MapDialog* MapDialog::getInstance() {
    if (!_instance) {
        MapDialog* dialog = createDialog<MapDialog>();
        if (dialog) {
            dialog->retain();  // kept between visits; destroyInstance lets it go
        }
    }
    return _instance;
}

void MapDialog::destroyInstance() {
    MapDialog* dialog = _instance;
    if (!dialog) {
        return;
    }
    dialog->removeFromParentAndCleanup(true);
    // Gives back the reference taken in getInstance. The destructor clears _instance, so if
    // something else still holds the dialog, the pointer stays set until that lets go.
    dialog->release();
}

bool MapDialog::init() {
    initWithMask(true, kMaskColor);
    _closeOnBack = true;
    _touchThrough = true;
    _touchThroughRect = kPassRect;
    _touchThroughCallback = [this] {
        SoundManager::playEffectSound(kClickSound);
        close(false, nullptr);
    };

    engine::Node* root = engine::loadLayout(kLayoutFile);
    addChild(root);
    _closeButton = wrapButton(root, "btn_close", [this] {
        SoundManager::playEffectSound(kClickSound);
        Util::doButtonClick(_closeButton, [this] { close(false, nullptr); });
    });
    _scroll = root->findChildByName<engine::ScrollView>("scroll");
    // Has to run before refreshChapters, which works out the row height from viewHeight_.
    keepShape();
    refreshChapters();
    return true;
}

// Call it once per dialog: it divides the scale the scroll view already has, so a second call
// would shrink the view again. At a rate of 1.25 a scale of 1 becomes 0.8 while the view grows by
// 1.25, which leaves its drawn height unchanged. A rate of zero or less counts as 1, so the
// division is defined.
void MapDialog::keepShape() {
    pro::ScaledLayer::initValues();
    const float rate = pro::ScaledLayer::_rateYX > 0 ? pro::ScaledLayer::_rateYX : 1;
    // The panel keeps its width; its view shows as many more rows as the window is taller
    // than the design (fewer on a wider one), so the chapters keep their shape.
    viewHeight_ = kViewHeight * rate;
    if (_scroll) {
        _scroll->setScaleY(_scroll->getScaleY() / rate);
    }
    pro::ScaledLayer::adjustNodeScale(_closeButton, pro::ScaleMode::Fit);
}

void MapDialog::refreshChapters() {
    if (!_scroll) {
        return;
    }
    if (_container) {
        _container->removeFromParent();
        _container = nullptr;
    }
    // These pointers refer to buttons inside the container just removed and must not outlive it.
    _chapterButtons.clear();
    const int levelCount = LevelManager::getInstance()->getLevelCount();
    const int chapters = ceilDiv(levelCount, kLevelsPerChapter);
    const int rows = chapters + 1;
    // A few chapters spread over the whole view, the last one half a row below its top,
    // instead of leaving the top empty; many take plain rows and a spare one to scroll.
    const float spread = viewHeight_ / (static_cast<float>(chapters) + 0.5f);
    rowHeight_ = std::max(kRowHeight, spread);
    // A row taller than kRowHeight means the chapters were spread, and the content is then exactly
    // as tall as the view, with nothing to scroll.
    const engine::Size size{kContentWidth, rowHeight_ > kRowHeight
                                               ? viewHeight_
                                               : static_cast<float>(rows) * kRowHeight};
    _scroll->setContentSize({kContentWidth, viewHeight_});
    _scroll->setInnerContainerSize(size);
    _container = engine::Node::create();
    _container->setContentSize(size);
    _scroll->addChild(_container);

    addBackground(size.height);
    const int top = GameData::getInstance()->topLevel;
    for (int i = 0; i < chapters; ++i) {
        addChapter(i, levelCount, top);
    }
    // The percentage runs from the top while the rows count from the bottom, hence the
    // subtraction. The first chapter gives 100; chapter index 2 of 5 rows gives 100 - 40 = 60.
    const float topChapter = static_cast<float>(ceilDiv(top, kLevelsPerChapter) - 1);
    _scroll->jumpToPercentVertical(100 - topChapter / static_cast<float>(rows) * 100);
}

void MapDialog::addBackground(float height) {
    // The slices reach past the top of the content, however tall its rows are.
    const int slices = static_cast<int>(std::ceil(height / kSliceStep));
    for (int k = 0; k <= slices; ++k) {
        addSprite(_container, kSliceFrame, {kLeftX, static_cast<float>(k) * kSliceStep});
    }
}

void MapDialog::addChapter(int i, int levelCount, int topLevel) {
    const int first = i * kLevelsPerChapter + 1;
    // The last chapter may be short: with 45 levels and 20 per chapter, i = 2 starts at 41 and
    // holds 5 levels, so its label counts up to 15 stars.
    const int count = std::min(kLevelsPerChapter, levelCount - first + 1);
    const float rowTop = static_cast<float>(i + 1) * rowHeight_;
    const float rowBottom = static_cast<float>(i) * rowHeight_;

    if (engine::Sprite* line = addSprite(_container, kLineFrame, {kLeftX, rowTop})) {
        line->setScaleX(1.7f);
    }
    engine::Node* node = engine::loadLayout(kChapterLayout);
    node->setPosition(-10, rowBottom + rowHeight_ / 2);
    _container->addChild(node, 1);

    // The plate changes sides by the same odd and even rule that picks the road picture.
    const float levelX = i % 2 == 1 ? 250 : 170;
    if (engine::Sprite* plate = addSprite(_container, kLevelFrame, {levelX, rowTop}, 1)) {
        const int last = std::min(levelCount, first + kLevelsPerChapter - 1);
        engine::Label* label = engine::Label::createWithTTF(std::to_string(last), kFont, 24);
        const engine::Size plateSize = plate->getContentSize();
        label->setPosition(plateSize.width / 2, plateSize.height / 2);
        if (last > 99) {
            label->setScale(0.9f);
        }
        plate->addChild(label);
    }

    // A chapter opens as soon as the top level reaches its first level. Until then its button is
    // disabled and its stars read 0.
    const bool open = topLevel >= first;
    if (engine::Sprite* road = addSprite(_container, roadFrame(open, i), {200, rowBottom})) {
        // Anchored at its bottom edge, the road stretches upwards from rowBottom to fill the row.
        road->setAnchorPoint({0.5f, 0});
        road->setScaleY(rowHeight_ / kRowHeight);  // the road's picture is one plain row tall
    }

    auto* button = node->findChildByName<engine::Button>("btn_mapnav");
    if (button) {
        button->loadTextureNormal(landmarkFrame(i));
        button->setEnabled(open);
        button->addClickEventListener(
            [this, first](engine::Widget* sender) { openChapter(sender, first); });
        _chapterButtons.push_back(button);
    }
    int stars = 0;
    if (open) {
        for (int n = first; n < first + count; ++n) {
            stars += GameData::getInstance()->getLevelStar(n);
        }
    }
    engine::Node* starBox = node->findChildByName("label_star");
    auto* starLabel = starBox ? starBox->findChildByName<engine::Label>("lbl_starnumber") : nullptr;
    if (starLabel) {
        starLabel->setString(std::to_string(stars) + " / " + std::to_string(count * 3));
    }
}

void MapDialog::openChapter(engine::Node* button, int firstLevel) {
    SoundManager::playEffectSound(kClickSound);
    Util::doButtonClick(button, [this, firstLevel] {
        // The level must be current before the map refreshes, because refresh scrolls to the
        // current level. If the manager refuses it, the panel still closes and the map stays as it
        // was.
        if (LevelManager::getInstance()->setCurrentLevel(firstLevel)) {
            if (LevelSelectScene* map = LevelSelectScene::_instance) {
                map->refresh(false);
            }
        }
        close(false, nullptr);
        SoundManager::playEffectSound(kClickSound);
    });
}

void MapDialog::onBeforeShow() {
    // The show action moves by a relative distance, so the panel must start exactly one window
    // width to the right: 720 - 720 ends at x = 0.
    setPosition(engine::Director::getInstance()->getWinSize().width, 0);
}

engine::FiniteTimeAction* MapDialog::getDefaultShowAction() {
    const float width = engine::Director::getInstance()->getWinSize().width;
    return engine::EaseBounceIn::create(engine::MoveBy::create(kSlideSeconds, {-width, 0}));
}

// Undoes the show action's shift, taking the panel from x = 0 back past the right edge.
engine::FiniteTimeAction* MapDialog::getDefaultCloseAction() {
    const float width = engine::Director::getInstance()->getWinSize().width;
    return engine::EaseBounceOut::create(engine::MoveBy::create(kSlideSeconds, {width, 0}));
}
