/*
 * Checks that a pool of small blocks hands out aligned, distinct blocks that lie next to each
 * other, also after everything was released in random order, and that blocks may be released on a
 * different thread from the one that allocated them. Each release passes the same size as its
 * allocation. The tests compare addresses, using sets to find a block handed out twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "base/SmallPool.h"

namespace stage {
namespace {

// How many neighbours in allocation order lie exactly one block apart.
size_t adjacent(const std::vector<void*>& blocks, size_t step) {
    size_t n = 0;
    // The subtraction is unsigned, so a block below its predecessor wraps to a huge value and does
    // not count: only ascending neighbours do.
    for (size_t i = 1; i < blocks.size(); ++i)
        if (reinterpret_cast<uintptr_t>(blocks[i]) - reinterpret_cast<uintptr_t>(blocks[i - 1]) == step) ++n;
    return n;
}

TEST(SmallPool, ATreeBuiltAgainAfterATeardownLiesTogether) {
    if (!pool::pooling()) GTEST_SKIP() << "objects keep their own heap blocks in this build";
    // Blocks are multiples of 16 bytes, so 200 rounds up to 208.
    constexpr size_t kSize = 200, kBlock = 208, kCount = 1000;
    std::vector<void*> blocks;
    for (size_t i = 0; i < kCount; ++i) blocks.push_back(pool::allocate(kSize));
    for (void* b : blocks) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u);
        std::fill_n(static_cast<unsigned char*>(b), kSize, 0xab);
    }
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), kCount);
    // 1000 blocks make 999 pairs. The allowance of 10 leaves room for gaps between separate
    // stretches of memory.
    EXPECT_GE(adjacent(blocks, kBlock), kCount - 10);
    // Torn down in a scattered order, then built again: still neighbours, not a shuffled free list.
    std::shuffle(blocks.begin(), blocks.end(), std::mt19937(7));
    for (void* b : blocks) pool::release(b, kSize);
    blocks.clear();
    for (size_t i = 0; i < kCount; ++i) blocks.push_back(pool::allocate(kSize));
    EXPECT_GE(adjacent(blocks, kBlock), kCount - 10);
    for (void* b : blocks) pool::release(b, kSize);
    // Sizes beyond the pool's go to the system allocator and come back the same way.
    void* big = pool::allocate(4096);
    std::fill_n(static_cast<unsigned char*>(big), 4096, 1);
    pool::release(big, 4096);
}

TEST(SmallPool, ABlockGivenBackOnAnotherThreadIsNeverHandedOutTwice) {
    std::vector<void*> mine;
    for (int i = 0; i < 100; ++i) mine.push_back(pool::allocate(48));
    std::vector<void*> handedOver(mine.begin(), mine.begin() + 50);
    mine.erase(mine.begin(), mine.begin() + 50);
    std::vector<void*> theirs;
    std::thread([&] {
        for (void* b : handedOver) pool::release(b, 48);
        for (int i = 0; i < 100; ++i) theirs.push_back(pool::allocate(48));
    }).join();
    for (int i = 0; i < 200; ++i) mine.push_back(pool::allocate(48));
    std::set<void*> live(mine.begin(), mine.end());
    live.insert(theirs.begin(), theirs.end());
    // 50 kept plus 200 new blocks here and 100 there make 350 addresses, all in use at once. A
    // block handed to both threads would make the set smaller.
    EXPECT_EQ(live.size(), mine.size() + theirs.size());
    for (void* b : mine) pool::release(b, 48);
    std::thread([&] {
        for (void* b : theirs) pool::release(b, 48);
    }).join();
}

} // namespace
} // namespace stage
