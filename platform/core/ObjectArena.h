#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace Engine {

// Size-class slab allocator for the engine's objects and their liveness
// cells. Blocks of one size class come from 64 KB spans in the order they are
// asked for, so the objects a per-step pass walks lie together and in
// creation order; spans are cut from 2 MB-aligned chunks, and once the arena
// holds more than kHugeAfter bytes new chunks ask for transparent huge pages
// (fewer TLB misses over a big scene). Memory reaches the system only as it
// is touched; a span whose blocks are all freed goes back to the shared pool.
// Sizes above kMaxBlock go to the global operator new. Thread-safe (one lock;
// the engine allocates on the main thread, so it is never contended).
class ObjectArena {
public:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kMaxBlock = 1024;
    static constexpr size_t kSpanBytes = size_t{64} << 10;
    static constexpr size_t kChunkBytes = size_t{2} << 20;
    static constexpr size_t kHugeAfter = size_t{6} << 20;

    // The engine's shared arena (never destroyed: objects may outlive statics).
    static ObjectArena& Shared();

    ObjectArena() = default;
    ~ObjectArena();
    ObjectArena(const ObjectArena&) = delete;
    ObjectArena& operator=(const ObjectArena&) = delete;

    // size must be the same in Allocate and Release; blocks are aligned to
    // kGranule. Release(nullptr, n) does nothing.
    void* Allocate(size_t size);
    void Release(void* block, size_t size);

    struct Stats {
        size_t liveBlocks = 0;
        size_t chunks = 0;      // 2 MB chunks reserved
        size_t hugeChunks = 0;  // of them, those asked for huge pages
        size_t spansInUse = 0;
    };
    Stats GetStats() const;

private:
    struct Span;
    struct Class {
        Span* current = nullptr;
        Span* partial = nullptr;  // other spans with free blocks
    };
    static constexpr size_t kClassCount = kMaxBlock / kGranule;

    Span* TakeSpan(uint32_t blockSize);
    void* AllocateIn(Class& c, uint32_t blockSize);
    void Unlist(Class& c, Span& s);

    mutable std::mutex mutex_;
    Class classes_[kClassCount];
    Span* emptySpans_ = nullptr;
    char* chunkNext_ = nullptr;
    char* chunkEnd_ = nullptr;
    std::vector<void*> chunks_;
    size_t hugeChunks_ = 0;
    size_t liveBlocks_ = 0;
    size_t spansInUse_ = 0;
};

// Allocator over the shared arena (for allocate_shared and containers).
template <class T>
struct ArenaAllocator {
    using value_type = T;
    ArenaAllocator() = default;
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>&) {}
    T* allocate(size_t n);
    void deallocate(T* p, size_t n);
    template <class U>
    bool operator==(const ArenaAllocator<U>&) const {
        return true;
    }
};

// Where engine objects are allocated: the shared arena, or the plain heap
// in an address-sanitizer build (GCC's macro, Clang's feature test) so that
// use after free stays visible.
#if defined(__SANITIZE_ADDRESS__)
#define WICKER_OBJECTS_ON_THE_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WICKER_OBJECTS_ON_THE_HEAP 1
#endif
#endif
inline void* AllocateObject(size_t size) {
#if defined(WICKER_OBJECTS_ON_THE_HEAP)
    return ::operator new(size);
#else
    return ObjectArena::Shared().Allocate(size);
#endif
}
inline void ReleaseObject(void* block, [[maybe_unused]] size_t size) {
#if defined(WICKER_OBJECTS_ON_THE_HEAP)
    ::operator delete(block);
#else
    ObjectArena::Shared().Release(block, size);
#endif
}

template <class T>
T* ArenaAllocator<T>::allocate(size_t n) {
    static_assert(alignof(T) <= ObjectArena::kGranule);
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(AllocateObject(n * sizeof(T)));
}
template <class T>
void ArenaAllocator<T>::deallocate(T* p, size_t n) {
    ReleaseObject(p, n * sizeof(T));
}

// A vector whose buffer lies in the arena too (the engine's per-object lists).
template <class T>
using ArenaVector = std::vector<T, ArenaAllocator<T>>;

}  // namespace Engine
