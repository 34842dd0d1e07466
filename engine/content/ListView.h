#pragma once

#include <vector>

#include "engine/content/ScrollView.h"

namespace engine {

// A scroll view that stacks its items: vertically from the top (each item centred across
// the view) or horizontally from the left (centred along the view's height), with a
// margin between neighbours. The container grows to hold them all; the list shows its
// first items after every change of its items.
class ListView : public ScrollView {
public:
    static ListView* create(Size viewSize = {});

    void pushBackCustomItem(Node* item);
    void insertCustomItem(Node* item, std::size_t index);
    void removeItem(std::size_t index);
    void removeAllItems();
    Node* getItem(std::size_t index) const;
    const std::vector<RefPtr<Node>>& getItems() const { return items_; }

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    // Places the items again (after an item changed its size).
    void refreshView();

protected:
    ListView() = default;
    ~ListView() override;

private:
    std::vector<RefPtr<Node>> items_;
    float margin_ = 0;
};

}  // namespace engine
