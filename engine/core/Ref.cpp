#include "engine/core/Ref.h"

#include <algorithm>
#include <cassert>
#include <new>

#include "engine/core/BlockPool.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELLOMAR_REFS_FROM_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLOMAR_REFS_FROM_ALLOCATOR 1
#endif
#endif

namespace engine {

#ifdef VELLOMAR_REFS_FROM_ALLOCATOR
void* Ref::operator new(std::size_t size) {
    return ::operator new(size);
}
void Ref::operator delete(void* block, std::size_t size) noexcept {
    ::operator delete(block, size);
}
void Ref::operator delete(void* block, const std::nothrow_t&) noexcept {
    ::operator delete(block);
}
#else
void* Ref::operator new(std::size_t size) {
    return BlockPool::local().allocate(size);
}
void Ref::operator delete(void* block, std::size_t size) noexcept {
    BlockPool::local().deallocate(block, size);
}
// A constructor that throws after a nothrow new leaves its block unused: its size, which
// would return it to its free list, is not known here, and only running out of memory makes
// a constructor of ours throw.
void Ref::operator delete(void*, const std::nothrow_t&) noexcept {}
#endif

void* Ref::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Ref::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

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
