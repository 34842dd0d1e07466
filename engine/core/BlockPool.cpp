#include "engine/core/BlockPool.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {

std::size_t classOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / BlockPool::kGranule;
}

}  // namespace

BlockPool::~BlockPool() = default;

BlockPool& BlockPool::local() {
    // Never destroyed: objects of static lifetime may still give their blocks back while
    // the thread's other statics go away.
    thread_local BlockPool* pool = new BlockPool();
    return *pool;
}

void* BlockPool::allocate(std::size_t size) {
    if (size > kLargest) {
        return ::operator new(size);
    }
    const std::size_t c = classOf(size);
    if (!free_[c]) {
        refill(c);
    }
    FreeBlock* block = free_[c];
    free_[c] = block->next;
    return block;
}

void BlockPool::deallocate(void* block, std::size_t size) noexcept {
    if (!block) {
        return;
    }
    if (size > kLargest) {
        ::operator delete(block, size);
        return;
    }
    const std::size_t c = classOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_[c];
    free_[c] = freed;
}

void BlockPool::refill(std::size_t sizeClass) {
    const std::size_t blockBytes = (sizeClass + 1) * kGranule;
    const std::size_t count = std::max<std::size_t>(kChunkBytes / blockBytes, 1);
    // new[] of bytes is aligned for any fundamental type, and blocks are multiples of 16.
    chunks_.push_back(std::make_unique<std::byte[]>(count * blockBytes));
    reserved_ += count * blockBytes;
    std::byte* base = chunks_.back().get();
    // Threaded so that the first block handed out is the lowest: neighbours in time are
    // neighbours in memory.
    for (std::size_t i = count; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(base + i * blockBytes);
        block->next = free_[sizeClass];
        free_[sizeClass] = block;
    }
}

}  // namespace engine
