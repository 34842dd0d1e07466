// The level map's geometry: where each level lies on the endless path, scrolling to a level,
// the lock above the reachable levels, and the ring of four segments that follows the scroll.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/core/Actions.h"
#include "game/board/Level.h"
#include "game/board/LevelManager.h"
#include "game/meta/BgSegment.h"
#include "game/meta/LevelButton.h"
#include "game/meta/LevelSelectScene.h"
#include "game/progress/GameData.h"

int LevelSelectScene::segmentPosition(int index) const {
    return segments_.find([index](const BgSegment* s) { return s->index == index; });
}

float LevelSelectScene::getOffsetForLevel(int level, int* segmentIndex, float* x, float*) {
    const int q = cycleLevels_ > 0 ? level / cycleLevels_ : 0;
    int r = level - q * cycleLevels_;
    float y = static_cast<float>(q) * cycleHeight_;
    const int count = segments_.count();
    if (count == 0) {
        return y + baseHeight_;
    }
    if (r != 0) {
        int position = std::max(segmentPosition(0), 0);
        // Each segment is walked at most once: r never exceeds the levels of one cycle.
        for (int walked = 0; r > segments_[position]->levelCount() && walked < count; ++walked) {
            y += segments_[position]->height();
            r -= segments_[position]->levelCount();
            position = (position + 1) % count;
        }
        const LevelButton* button = segments_[position]->button(r - 1);
        if (button) {
            y += button->getSlot()->getPositionY() + button->imageHeight() / 2;
            if (x) {
                *x = button->getSlot()->getPositionX();
            }
        }
        if (segmentIndex) {
            *segmentIndex = position;
        }
    } else {
        // The last level of a whole cycle (or level 0) closes the last segment.
        const int position = segmentPosition(kSegmentCount - 1);
        if (segmentIndex) {
            *segmentIndex = position;
        }
        const BgSegment* last = segments_.get(position);
        const LevelButton* button = last ? last->button(last->levelCount() - 1) : nullptr;
        // The position comes down to the last button whether or not x is asked for, so a
        // level that closes a cycle lies in the same place for every caller.
        if (button) {
            y -= last->height() - (button->getSlot()->getPositionY() + button->imageHeight() / 2);
            if (x) {
                *x = button->getSlot()->getPositionX();
            }
        }
    }
    return y + baseHeight_;
}

engine::Vec2 LevelSelectScene::levelPosition(int level) {
    float x = 0;
    const float y = getOffsetForLevel(level, nullptr, &x);
    return {x, y};
}

void LevelSelectScene::gotoLevel(int level) {
    // The same share of the view's height in every window.
    const float view = scrollView_->getViewSize().height;
    float y = getOffsetForLevel(level) + baseHeight_ - kLevelScreenHeight * view / kViewHeight;
    const float top = scrollView_->getInnerContainerSize().height - view;
    if (y > top) {
        y = top;
    }
    if (y < 0) {
        y = 0;
    }
    if (cycleHeight_ > 0 && y + anchorOffset_ > cycleHeight_) {
        shiftRing(static_cast<int>(std::floor((y + anchorOffset_) / cycleHeight_)));
    }
    scrollView_->setContentOffset({0, baseHeight_ - y}, false);
}

void LevelSelectScene::shiftRing(int cycles) {
    const float shift = cycleHeight_ * static_cast<float>(cycles);
    for (BgSegment* segment : segments_) {
        segment->node->setPositionY(segment->node->getPositionY() + shift);
        segment->firstLevel += cycleLevels_ * cycles;
        segment->refresh(false);
    }
    anchorOffset_ -= shift;
}

void LevelSelectScene::refresh(bool force) {
    GameData* data = GameData::getInstance();
    LevelManager* levels = LevelManager::getInstance();
    const int levelCount = levels->getLevelCount();
    int limit = data->topLevel / kLevelsPerChapter * kLevelsPerChapter + kLevelsPerChapter - 1;
    if (mapLock_) {
        mapLock_->setVisible(limit < levelCount);
    }
    if (limit >= levelCount) {
        limit = levelCount;
    }
    // The top of the last reachable level's button; getOffsetForLevel has already counted
    // the bottom piece, a second count would float the lock over the next chapter.
    const int top = static_cast<int>(getOffsetForLevel(limit));
    scrollView_->setInnerContainerSize({kViewWidth, static_cast<float>(top) + kContentAboveLock});
    placeMapLock(limit, static_cast<float>(top));
    const Level* current = levels->getCurrentLevel();
    gotoLevel(current ? current->levelNumber : data->topLevel);
    for (BgSegment* segment : segments_) {
        segment->refresh(force);
    }
    refreshGiftNode();
    // A win or a new chapter reached changes the stars the header counts.
    storeTotalStars();
    initChilds();
}

void LevelSelectScene::placeMapLock(int limit, float top) {
    if (!mapLock_) {
        return;
    }
    const float width = mapLock_->getContentSize().width * mapLock_->getScaleX();
    const float height = mapLock_->getContentSize().height * mapLock_->getScaleY();
    // The buttons' drawn size, in the scroll content's units (every slot has the same).
    float buttonWidth = 0;
    float buttonHeight = 0;
    if (const BgSegment* first = segments_.get(0)) {
        if (const LevelButton* button = first->button(0); button && button->getImage()) {
            const engine::Node* image = button->getImage();
            const engine::Node* content = scrollView_->getInnerContainer();
            const engine::Vec2 a = content->convertToNodeSpace(image->convertToWorldSpace({0, 0}));
            const engine::Size size = image->getContentSize();
            const engine::Vec2 b =
                content->convertToNodeSpace(image->convertToWorldSpace({size.width, size.height}));
            buttonWidth = std::abs(b.x - a.x);
            buttonHeight = std::abs(b.y - a.y);
        }
    }
    // The x ranges of the buttons next on the path that reach into the lock's height.
    std::vector<std::pair<float, float>> taken;
    for (int n = limit; n <= limit + kLockClearLevels; ++n) {
        float x = 0;
        const float buttonTop = getOffsetForLevel(n, nullptr, &x);
        if (buttonTop > top && buttonTop - buttonHeight < top + height) {
            taken.emplace_back(x - buttonWidth / 2, x + buttonWidth / 2);
        }
    }
    const auto fits = [&](float centre) {
        return std::none_of(taken.begin(), taken.end(), [&](const auto& range) {
            return centre - width / 2 < range.second && range.first < centre + width / 2;
        });
    };
    // Centred when it can be; else beside the nearest button, as close to the middle as the
    // screen allows.
    float best = kViewWidth / 2;
    if (!fits(best)) {
        float bestDistance = kViewWidth;
        for (const auto& [left, right] : taken) {
            for (float centre : {left - width / 2 - kLockGap, right + width / 2 + kLockGap}) {
                centre = std::clamp(centre, width / 2, kViewWidth - width / 2);
                const float distance = std::abs(centre - kViewWidth / 2);
                if (fits(centre) && distance < bestDistance) {
                    best = centre;
                    bestDistance = distance;
                }
            }
        }
    }
    mapLock_->setPosition(best, top + height / 2);
}

void LevelSelectScene::scrollViewDidScroll(engine::ScrollView* view) {
    if (view->getContentOffset().y > 0) {
        view->setContentOffset({0, 0}, false);
    }
    if (mapLock_) {
        mapLock_->stopAllActions();
        const float scrolled = -view->getContentOffset().y;
        if (scrolled <= view->getInnerContainerSize().height - view->getViewSize().height) {
            mapLock_->setOpacity(255);
        } else {
            mapLock_->runAction(engine::FadeTo::create(kLockFadeSeconds, kLockFadedOpacity));
        }
    }
    float d = anchorOffset_ - view->getContentOffset().y;
    const float threshold = cycleHeight_ / 3 - baseHeight_;
    if (segments_.count() < 2 || threshold <= 0) {
        return;
    }
    while (d > 0 && d >= threshold) {
        const float moved = segments_[0]->height();
        moveBottomSegmentUp();
        d -= moved;
        anchorOffset_ -= moved;
    }
    while (d < 0 && -d >= threshold && segments_[0]->firstLevel != 1) {
        const float moved = segments_[segments_.count() - 1]->height();
        moveTopSegmentDown();
        d += moved;
        anchorOffset_ += moved;
    }
}

void LevelSelectScene::moveBottomSegmentUp() {
    BgSegment* moved = segments_[0];
    segments_.removeAt(0);
    const BgSegment* last = segments_[segments_.count() - 1];
    segments_.add(moved);
    moved->node->setPositionY(last->node->getPositionY() + last->height() / 2 +
                              moved->height() / 2);
    moved->firstLevel = last->firstLevel == 0 ? 1 : last->firstLevel + last->levelCount();
    moved->refresh(false);
}

void LevelSelectScene::moveTopSegmentDown() {
    BgSegment* moved = segments_[segments_.count() - 1];
    segments_.removeAt(segments_.count() - 1);
    const BgSegment* first = segments_[0];
    segments_.insert(moved, 0);
    moved->node->setPositionY(first->node->getPositionY() - first->height() / 2 -
                              moved->height() / 2);
    moved->firstLevel = first->firstLevel - moved->levelCount();
    moved->refresh(false);
}

LevelButton* LevelSelectScene::findButtonForLevel(int level) const {
    for (const BgSegment* segment : segments_) {
        const int i = level - segment->firstLevel;
        if (segment->firstLevel > 0 && i >= 0 && i < segment->levelCount()) {
            return segment->button(i);
        }
    }
    return nullptr;
}
