#pragma once

#include <functional>

namespace engine {
class Node;
class Sequence;
}  // namespace engine

// Small helpers shared by the dialogs.
class Util {
public:
    using Callback = std::function<void()>;

    // The click pulse: the node swells by 5 % in 0.05 s (sine ease-out) and settles back in
    // 0.05 s (back ease-out), then `callback` runs (when set). The scale it returns to is the
    // node's scale now (1, 1 for an absent node). Not yet running (autoreleased).
    static engine::Sequence* getButtonClickAction(engine::Node* node, Callback callback);
    // Runs the pulse on `node`, so the callback waits until the pulse has been seen. Does
    // nothing for an absent node.
    static void doButtonClick(engine::Node* node, Callback callback);

    Util() = delete;
};
