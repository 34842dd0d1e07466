#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

// The board's growable array of pointers or integers. It grows by eight elements at a
// time and keeps the unused tail zero-filled, so a slot past `count` always reads as
// null/0. A list of pointers does not own what they point to: copying a list copies the
// pointers (never the objects), so two lists can never free the same element.
template <typename T>
class List {
    static_assert(std::is_trivially_copyable_v<T>, "List holds pointers and plain values");

public:
    static constexpr std::int32_t kGrowth = 8;

    explicit List(std::int32_t capacity = kGrowth) { reserveExactly(std::max(capacity, 0)); }

    List(const List& other) : List(other.capacity_) {
        for (std::int32_t i = 0; i < other.count_; ++i) {
            data_[i] = other.data_[i];
        }
        count_ = other.count_;
    }
    List(List&& other) noexcept
        : data_(std::move(other.data_)),
          capacity_(std::exchange(other.capacity_, 0)),
          count_(std::exchange(other.count_, 0)) {}
    List& operator=(List other) noexcept {
        swap(other);
        return *this;
    }
    ~List() = default;

    void swap(List& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(capacity_, other.capacity_);
        std::swap(count_, other.count_);
    }

    std::int32_t count() const { return count_; }
    std::int32_t capacity() const { return capacity_; }
    bool empty() const { return count_ == 0; }

    // Element `index`, or a zero value when the index is outside 0...count - 1.
    T get(std::int32_t index) const { return inRange(index) ? data_[index] : T{}; }
    // Unchecked access for loops that already hold a valid index.
    T& operator[](std::int32_t index) { return data_[index]; }
    const T& operator[](std::int32_t index) const { return data_[index]; }

    T* begin() { return data_.get(); }
    T* end() { return data_.get() + count_; }
    const T* begin() const { return data_.get(); }
    const T* end() const { return data_.get() + count_; }

    void add(T value) {
        growIfFull();
        data_[count_++] = value;
    }

    // Inserts at `index`, clamped to 0...count; later elements move up by one.
    void insert(T value, std::int32_t index) {
        growIfFull();
        index = std::clamp(index, 0, count_);
        std::move_backward(data_.get() + index, data_.get() + count_, data_.get() + count_ + 1);
        data_[index] = value;
        ++count_;
    }

    // Index of the first element that satisfies `predicate`, or -1. When `out` is given it
    // receives the element found (and is left alone when none is).
    template <typename Predicate>
    std::int32_t find(Predicate predicate, T* out = nullptr) const {
        for (std::int32_t i = 0; i < count_; ++i) {
            if (predicate(data_[i])) {
                if (out) {
                    *out = data_[i];
                }
                return i;
            }
        }
        return -1;
    }

    std::int32_t indexOf(T value) const {
        return find([&value](const T& element) { return element == value; });
    }
    bool contains(T value) const { return indexOf(value) >= 0; }

    // Removes element `index` (ignored when out of range); the freed slot is zeroed.
    void removeAt(std::int32_t index) {
        if (!inRange(index)) {
            return;
        }
        std::move(data_.get() + index + 1, data_.get() + count_, data_.get() + index);
        data_[--count_] = T{};
    }
    // Removes the first occurrence of `value`; answers whether there was one.
    bool remove(T value) {
        const std::int32_t index = indexOf(value);
        removeAt(index);
        return index >= 0;
    }
    // Forgets every element; the capacity stays.
    void clear() {
        std::fill(data_.get(), data_.get() + count_, T{});
        count_ = 0;
    }

private:
    bool inRange(std::int32_t index) const { return index >= 0 && index < count_; }

    void growIfFull() {
        if (count_ >= capacity_) {
            reserveExactly(capacity_ + kGrowth);
        }
    }

    void reserveExactly(std::int32_t capacity) {
        if (capacity <= 0) {
            return;  // a list of capacity 0 allocates on its first add
        }
        auto fresh = std::make_unique<T[]>(static_cast<std::size_t>(capacity));  // zeroed
        for (std::int32_t i = 0; i < count_; ++i) {
            fresh[i] = data_[i];
        }
        data_ = std::move(fresh);
        capacity_ = capacity;
    }

    std::unique_ptr<T[]> data_;
    std::int32_t capacity_ = 0;
    std::int32_t count_ = 0;
};
