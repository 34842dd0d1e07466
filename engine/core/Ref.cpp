#include "engine/core/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::release() {
    assert(refs_ > 0 && "release of an object without references");
    if (--refs_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing may free objects whose destructors autorelease others; those wait for the
    // next drain, so the vector we walk is never modified under us. The two vectors trade
    // places and keep their room, so a frame allocates nothing here.
    if (draining_) {
        return;  // a destructor that drains: the outer drain is walking the list
    }
    draining_ = true;
    walked_.swap(objects_);
    for (Ref* object : walked_) {
        object->release();
    }
    walked_.clear();
    draining_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
