#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace engine {

// Intrusive reference counting for everything that lives in the scene tree (nodes, actions,
// listeners, textures).
//
// A new object starts with one reference owned by whoever called `new`. The usual way to make
// one is a static `create()` that calls `autorelease()`: the frame's autorelease pool then
// owns that first reference and drops it when the frame ends, so an object that nobody
// retained by then is freed. Parents retain their children, the action manager retains the
// actions and their targets while they run, and C++ owners hold a `RefPtr`.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    // Drops one reference; the object is deleted when none are left.
    void release();
    // Hands one reference to the current autorelease pool, which releases it when drained.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refs_; }

    // Scene objects come from the thread's BlockPool, since frames make and drop them by
    // the thousand; builds with AddressSanitizer take them from the allocator, where it
    // can check every one.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    // Only for a constructor that throws; the block's size is not known there.
    static void operator delete(void* block, const std::nothrow_t&) noexcept;

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned refs_ = 1;
};

// The pool of references handed over by `autorelease()`. The Director drains it as the last
// step of every frame; tools and tests may drain it themselves.
class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* object) { objects_.push_back(object); }
    // Releases every pooled reference. Objects autoreleased while draining stay for the next
    // drain.
    void drain();
    std::size_t size() const { return objects_.size(); }
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> walked_;  // the list being drained
    bool draining_ = false;
};

// An owning pointer that retains on construction and assignment and releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) { retainIf(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : p_(o.p_) { retainIf(); }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) {  // NOLINT: implicit upcast
        retainIf();
    }
    ~RefPtr() { releaseIf(); }

    RefPtr& operator=(const RefPtr& o) {
        reset(o.p_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            releaseIf();
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* p) {
        reset(p);
        return *this;
    }

    void reset(T* p = nullptr) {
        if (p) {
            p->retain();
        }
        releaseIf();
        p_ = p;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }  // NOLINT: lets a RefPtr pass where a T* is wanted

    // Takes over a reference the caller already owns (a fresh `new T`), without retaining.
    static RefPtr adopt(T* p) {
        RefPtr r;
        r.p_ = p;
        return r;
    }

private:
    void retainIf() {
        if (p_) {
            p_->retain();
        }
    }
    void releaseIf() {
        if (p_) {
            p_->release();
        }
    }
    T* p_ = nullptr;
};

// `new T(args...)` handed to the autorelease pool: the usual body of a `create()`.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

// `new T(args...)` owned by the returned pointer alone (no pool involved).
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace engine
