#include "SmallPool.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

// Under the address sanitizer every object keeps its own heap block, so that a use after free is caught.
#if defined(__SANITIZE_ADDRESS__)
#define STAGE_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STAGE_POOL_BYPASS 1
#endif
#endif

namespace stage::pool {
#ifndef STAGE_POOL_BYPASS
namespace {

constexpr std::size_t kGrain = 16;  // block sizes step by this, and blocks keep this alignment
constexpr std::size_t kLargest = 512;  // larger objects go to the system allocator
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kSlabBytes = 64 * 1024;  // slabs are aligned to their size: a block finds its slab

struct FreeBlock {
    FreeBlock* next;
};

// A slab of one block size, owned by one thread. Blocks are handed out from `bump` on until the slab is
// full, then from the blocks given back. A slab whose blocks are all back starts again from its first
// block, so that a tree built after another was torn down lies together again. The header fills one cache
// line, so that blocks whose size is a whole number of lines (a node) start on a line and span no more
// lines than they must.
constexpr std::size_t kLine = 64;
struct alignas(kLine) Slab {
    uint64_t owner;
    Slab* nextWithRoom;
    FreeBlock* freed;
    char* bump;
    char* end;
    uint32_t live;
    uint32_t size;
    bool listed;
    char* first() { return reinterpret_cast<char*>(this) + sizeof(Slab); }
};
static_assert(sizeof(Slab) == kLine, "blocks start right after the header");

// One thread's slabs: the one each size draws from now, and a list of others with blocks given back.
struct Pool {
    Slab* current[kClasses];
    Slab* withRoom[kClasses];
};

uint64_t threadToken() {
    static std::atomic<uint64_t> next{1};
    thread_local const uint64_t token = next++;
    return token;
}

thread_local Pool pools = {};

Slab* newSlab(std::size_t size) {
    // Slabs live as long as the process; the list keeps them reachable for leak checkers.
    static std::mutex lock;
    static auto* all = new std::vector<Slab*>;
    auto* s = static_cast<Slab*>(::operator new(kSlabBytes, std::align_val_t(kSlabBytes)));
    s->owner = threadToken();
    s->nextWithRoom = nullptr;
    s->freed = nullptr;
    s->bump = s->first();
    s->end = reinterpret_cast<char*>(s) + kSlabBytes;
    s->live = 0;
    s->size = uint32_t(size);
    s->listed = false;
    std::lock_guard<std::mutex> hold(lock);
    all->push_back(s);
    return s;
}

Slab* slabOf(void* block) {
    return reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(block) & ~uintptr_t(kSlabBytes - 1));
}

} // namespace
#endif

bool pooling() {
#ifdef STAGE_POOL_BYPASS
    return false;
#else
    return true;
#endif
}

void* allocate(std::size_t size) {
#ifdef STAGE_POOL_BYPASS
    return ::operator new(size);
#else
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t cls = (size - 1) / kGrain;
    Slab*& s = pools.current[cls];
    for (;;) {
        if (s) {
            if (FreeBlock* b = s->freed) {
                s->freed = b->next;
                ++s->live;
                return b;
            }
            if (s->bump + s->size <= s->end) {
                void* b = s->bump;
                s->bump += s->size;
                ++s->live;
                return b;
            }
        }
        // This slab is full: go on with one that has blocks back, or a new one.
        if (Slab* next = pools.withRoom[cls]) {
            pools.withRoom[cls] = next->nextWithRoom;
            next->listed = false;
            s = next;
        } else {
            s = newSlab((cls + 1) * kGrain);
        }
    }
#endif
}

void release(void* block, std::size_t size) noexcept {
    if (!block) return;
#ifdef STAGE_POOL_BYPASS
    (void)size;
    ::operator delete(block);
#else
    if (size == 0 || size > kLargest) return ::operator delete(block);
    Slab* s = slabOf(block);
    // A block given back on another thread than the one that made it stays unused (the engine's objects
    // live on one thread; this only keeps a stray one from corrupting another thread's lists).
    if (s->owner != threadToken()) return;
    const std::size_t cls = (size - 1) / kGrain;
    if (--s->live == 0) {
        s->freed = nullptr;
        s->bump = s->first();
    } else {
        auto* b = static_cast<FreeBlock*>(block);
        b->next = s->freed;
        s->freed = b;
    }
    if (!s->listed && s != pools.current[cls]) {
        s->listed = true;
        s->nextWithRoom = pools.withRoom[cls];
        pools.withRoom[cls] = s;
    }
#endif
}

} // namespace stage::pool
