#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Free lists of small blocks, one per size class of 16 bytes up to kLargest, carved from
// chunks that are kept until the pool goes. The scene objects of a frame (actions, nodes,
// their listeners) are made and dropped by the thousand every move: a free list hands a
// block back in a few instructions, and blocks of one class lie together in memory.
// Larger sizes go to the global allocator. Not thread-safe: one pool per thread.
class BlockPool {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 1024;

    BlockPool() = default;
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // Aligned for any type of at most kGranule alignment; `size` 0 counts as 1.
    void* allocate(std::size_t size);
    // `size` must be the one the block was allocated with.
    void deallocate(void* block, std::size_t size) noexcept;

    // Bytes held in chunks (for tests and memory figures).
    std::size_t reservedBytes() const { return reserved_; }

    // The pool of the calling thread.
    static BlockPool& local();

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kClasses = kLargest / kGranule;
    static constexpr std::size_t kChunkBytes = 64 * 1024;

    void refill(std::size_t sizeClass);

    FreeBlock* free_[kClasses] = {};
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::size_t reserved_ = 0;
};

}  // namespace engine
