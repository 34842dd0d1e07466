#pragma once

#include "engine/core/Node.h"

namespace engine {

// The root of a tree the Director runs. It has the size of the design area and sits at (0, 0).
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene();
};

}  // namespace engine
