#pragma once
// Nodes and actions are made and destroyed by the thousand when a screen opens and closes. They come from
// slabs of same-size blocks instead of the system allocator: a tree built at once lies together in memory
// (a frame's walk reads neighbouring blocks), and tearing it down pushes each block on a free list rather
// than handing thousands of scattered blocks back to the allocator. Blocks are reused, never returned.
// Each thread keeps its own free lists, so any thread may make or destroy such objects.
#include <cstddef>
#include <vector>

namespace stage::pool {

void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;
// False where every object keeps its own heap block (the address-sanitizer build, to catch use after free).
bool pooling();

// For the small arrays that belong to such objects (a node's children, a sequence's steps).
template <class T>
struct Allocator {
    static_assert(alignof(T) <= 16, "pool blocks are 16-byte aligned");
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(pool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool::release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using Vector = std::vector<T, Allocator<T>>;

} // namespace stage::pool
