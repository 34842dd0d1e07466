#pragma once

#include <functional>
#include <string_view>

#include "engine/content/SpriteFrame.h"
#include "engine/content/Widget.h"

namespace engine {

// A check box: a background image with a cross (check mark) drawn over it while selected.
// A click on an enabled box toggles it and then tells the listener whether it became
// selected or unselected; setSelected changes the state without telling anyone.
class CheckBox : public Widget {
public:
    enum class EventType { Selected, Unselected };
    using Callback = std::function<void(CheckBox* sender, EventType type)>;

    static CheckBox* create(std::string_view background = {}, std::string_view cross = {});

    void loadTextures(std::string_view background, std::string_view backgroundSelected,
                      std::string_view cross, std::string_view backgroundDisabled = {},
                      std::string_view crossDisabled = {});
    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }
    void addEventListener(Callback callback) { callback_ = std::move(callback); }
    void setCustomSize(Size size);

    void draw(RenderQueue& queue, const Transform& world, const DrawState& state) override;

protected:
    CheckBox();
    ~CheckBox() override;
    void onReleasedInside() override;

private:
    RefPtr<SpriteFrame> background_, backgroundSelected_, cross_, backgroundDisabled_,
        crossDisabled_;
    Callback callback_;
    bool selected_ = false;
    bool customSize_ = false;
};

}  // namespace engine
