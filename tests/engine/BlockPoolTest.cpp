// The free lists scene objects come from: a block must never be handed to two owners, must
// come back for reuse, and must hold what it was asked for whatever its size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/core/BlockPool.h"

namespace {

using engine::BlockPool;

TEST(BlockPoolTest, BlocksAreDistinctAlignedAndHoldTheirSize) {
    BlockPool pool;
    struct Held {
        void* block;
        std::size_t size;
    };
    std::vector<Held> held;
    // Sizes across every class, the class edges, the largest and beyond it; enough of each to
    // need several chunks.
    const std::vector<std::size_t> sizes = {0,   1,    15,   16,   17,   100,
                                            256, 1008, 1023, 1024, 1025, 5000};
    for (int round = 0; round < 300; ++round) {
        for (std::size_t size : sizes) {
            void* block = pool.allocate(size);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << size;
            std::memset(block, round & 0xFF, std::max<std::size_t>(size, 1));
            held.push_back({block, size});
        }
    }
    // No two owners share a byte: each block still holds the pattern written into it.
    std::set<void*> distinct;
    for (std::size_t i = 0; i < held.size(); ++i) {
        distinct.insert(held[i].block);
        const auto* bytes = static_cast<const unsigned char*>(held[i].block);
        const unsigned char pattern = static_cast<unsigned char>((i / sizes.size()) & 0xFF);
        for (std::size_t b = 0; b < std::max<std::size_t>(held[i].size, 1); ++b) {
            ASSERT_EQ(bytes[b], pattern) << "block " << i << " of " << held[i].size << " bytes";
        }
    }
    EXPECT_EQ(distinct.size(), held.size());
    for (const Held& h : held) {
        pool.deallocate(h.block, h.size);
    }
}

TEST(BlockPoolTest, FreedBlocksAreReusedBeforeTheChunksGrow) {
    BlockPool pool;
    std::vector<void*> first;
    for (int i = 0; i < 5000; ++i) {
        first.push_back(pool.allocate(48));
    }
    const std::size_t reserved = pool.reservedBytes();
    EXPECT_GE(reserved, 5000u * 48);
    // A frame's worth of objects made and dropped, move after move: the pool stays its size.
    for (int move = 0; move < 50; ++move) {
        for (void* block : first) {
            pool.deallocate(block, 48);
        }
        for (void*& block : first) {
            block = pool.allocate(40);  // the same class of 48 bytes
        }
    }
    EXPECT_EQ(pool.reservedBytes(), reserved);
    for (void* block : first) {
        pool.deallocate(block, 40);
    }
    // Sizes past the largest class are the global allocator's and reserve nothing here.
    void* large = pool.allocate(BlockPool::kLargest + 1);
    EXPECT_EQ(pool.reservedBytes(), reserved);
    pool.deallocate(large, BlockPool::kLargest + 1);
    pool.deallocate(nullptr, 16);
}

}  // namespace
