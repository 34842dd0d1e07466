/*
 * Keeps an ordered list of items beside the scroll view's inner container and lays them out in
 * that order. Inserting and removing change items_ and the container's children together; those
 * calls and a new margin end in refreshView, which sizes the container, places the items from
 * scratch and scrolls back to the start. A later change of an item's own size has no effect here
 * until refreshView is called again.
 */
#include "engine/content/ListView.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A mirrored item, with a negative scale, still takes up room: width 50 at scale -2 counts as 100.
Size scaledSize(const Node& n) {
    Size s = n.getContentSize();
    return {s.width * std::fabs(n.getScaleX()), s.height * std::fabs(n.getScaleY())};
}

// Where the item's position lies inside its box, as a fraction of the box.
Vec2 anchorShare(const Node& n) {
    return n.isIgnoreAnchorPointForPosition() ? Vec2{0, 0} : n.getAnchorPoint();
}

}  // namespace

ListView::~ListView() = default;

ListView* ListView::create(Size viewSize) {
    auto* list = new ListView();
    list->initWithViewSize(viewSize);
    list->autorelease();
    return list;
}

void ListView::pushBackCustomItem(Node* item) {
    insertCustomItem(item, items_.size());
}

void ListView::insertCustomItem(Node* item, std::size_t index) {
    if (!item) {
        return;
    }
    // An index past the end appends.
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + std::ptrdiff_t(index), item);
    getInnerContainer()->addChild(item);
    refreshView();
}

void ListView::removeItem(std::size_t index) {
    if (index >= items_.size()) {
        return;
    }
    // Erasing drops the list's own reference, so this one keeps the item alive through
    // removeFromParent.
    RefPtr<Node> item = items_[index];
    items_.erase(items_.begin() + std::ptrdiff_t(index));
    item->removeFromParent();
    refreshView();
}

void ListView::removeAllItems() {
    for (const RefPtr<Node>& item : items_) {
        item->removeFromParent();
    }
    items_.clear();
    refreshView();
}

Node* ListView::getItem(std::size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    refreshView();
}

void ListView::refreshView() {
    bool vertical = getDirection() != Direction::Horizontal;
    Size view = getViewSize();
    float total = 0;
    for (const RefPtr<Node>& item : items_) {
        Size s = scaledSize(*item);
        total += vertical ? s.height : s.width;
    }
    if (items_.size() > 1) {
        total += margin_ * float(items_.size() - 1);
    }
    // The container is at least as long as the view, so a short list still starts at the view's
    // top or left edge.
    Size inner = vertical ? Size(view.width, std::max(total, view.height))
                          : Size(std::max(total, view.width), view.height);
    setInnerContainerSize(inner);
    inner = getInnerContainerSize();
    float cursor = 0;  // from the top (vertical) or the left (horizontal)
    for (const RefPtr<Node>& item : items_) {
        Size s = scaledSize(*item);
        Vec2 share = anchorShare(*item);
        if (vertical) {
            // y grows upwards, so the distance from the top is turned round: in a container 300
            // high, items 100 high with margin 10 get bottoms at 200 and 90. The anchor's share is
            // added because setPosition places the anchor point.
            float bottom = inner.height - cursor - s.height;
            item->setPosition((inner.width - s.width) / 2 + share.x * s.width,
                              bottom + share.y * s.height);
            cursor += s.height + margin_;
        } else {
            float left = cursor;
            item->setPosition(left + share.x * s.width,
                              (inner.height - s.height) / 2 + share.y * s.height);
            cursor += s.width + margin_;
        }
    }
    // Show the first items.
    Vec2 low = minContainerOffset();
    setContentOffset(vertical ? Vec2(0, low.y) : Vec2(0, 0), false);
}

}  // namespace engine
