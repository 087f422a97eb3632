#include "platform/core/ObjectArena.h"

#include <cstring>
#include <sys/mman.h>

namespace Engine {

// The header at the start of every span; blocks follow it.
struct ObjectArena::Span {
    enum State : uint8_t { kEmpty, kCurrent, kPartial, kFull };
    uint32_t blockSize = 0;
    uint32_t live = 0;
    void* free = nullptr;  // freed blocks, linked through their first word
    char* bump = nullptr;  // first block never handed out
    char* end = nullptr;
    Span* prev = nullptr;  // in the class's partial list, or the empty pool
    Span* next = nullptr;
    State state = kEmpty;

    char* FirstBlock() { return reinterpret_cast<char*>(this) + kHeaderBytes; }
    static constexpr size_t kHeaderBytes = 64;
};

namespace {
static_assert(sizeof(void*) <= ObjectArena::kGranule);
static_assert(ObjectArena::kChunkBytes % ObjectArena::kSpanBytes == 0);
}  // namespace

ObjectArena& ObjectArena::Shared() {
    static ObjectArena* arena = new ObjectArena();
    return *arena;
}

ObjectArena::~ObjectArena() {
    for (void* chunk : chunks_) ::munmap(chunk, kChunkBytes);
}

void* ObjectArena::Allocate(size_t size) {
    if (size > kMaxBlock) return ::operator new(size);
    const size_t index = size == 0 ? 0 : (size - 1) / kGranule;
    std::lock_guard lock(mutex_);
    void* block = AllocateIn(classes_[index], static_cast<uint32_t>((index + 1) * kGranule));
    ++liveBlocks_;
    return block;
}

void* ObjectArena::AllocateIn(Class& c, uint32_t blockSize) {
    for (;;) {
        if (Span* s = c.current) {
            if (void* block = s->free) {
                s->free = *static_cast<void**>(block);
                ++s->live;
                return block;
            }
            if (static_cast<size_t>(s->end - s->bump) >= blockSize) {
                void* block = s->bump;
                s->bump += blockSize;
                ++s->live;
                return block;
            }
            s->state = Span::kFull;  // back on the partial list once a block is freed
            c.current = nullptr;
        }
        if (Span* s = c.partial) {
            Unlist(c, *s);
            s->state = Span::kCurrent;
            c.current = s;
        } else {
            c.current = TakeSpan(blockSize);
        }
    }
}

void ObjectArena::Unlist(Class& c, Span& s) {
    (s.prev ? s.prev->next : c.partial) = s.next;
    if (s.next) s.next->prev = s.prev;
    s.prev = s.next = nullptr;
}

ObjectArena::Span* ObjectArena::TakeSpan(uint32_t blockSize) {
    Span* s = emptySpans_;
    if (s) {
        emptySpans_ = s->next;
    } else {
        if (chunkNext_ == chunkEnd_) {
            // Reserve twice the size to cut an aligned chunk out of it; pages
            // are only backed once touched.
            const size_t reserve = 2 * kChunkBytes;
            void* raw =
                ::mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (raw == MAP_FAILED) throw std::bad_alloc();
            const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
            const uintptr_t aligned = (start + kChunkBytes - 1) & ~(uintptr_t{kChunkBytes} - 1);
            if (aligned > start) ::munmap(raw, aligned - start);
            if (aligned + kChunkBytes < start + reserve)
                ::munmap(reinterpret_cast<void*>(aligned + kChunkBytes), start + reserve - aligned - kChunkBytes);
            char* chunk = reinterpret_cast<char*>(aligned);
            chunks_.push_back(chunk);
#ifdef MADV_HUGEPAGE
            // Small scenes stay on small pages: a huge page is backed whole.
            if (chunks_.size() * kChunkBytes > kHugeAfter && ::madvise(chunk, kChunkBytes, MADV_HUGEPAGE) == 0)
                ++hugeChunks_;
#endif
            chunkNext_ = chunk;
            chunkEnd_ = chunk + kChunkBytes;
        }
        s = new (chunkNext_) Span();
        chunkNext_ += kSpanBytes;
    }
    s->blockSize = blockSize;
    s->live = 0;
    s->free = nullptr;
    s->bump = s->FirstBlock();
    s->end = reinterpret_cast<char*>(s) + kSpanBytes;
    s->prev = s->next = nullptr;
    s->state = Span::kCurrent;
    ++spansInUse_;
    return s;
}

void ObjectArena::Release(void* block, size_t size) {
    if (!block) return;
    if (size > kMaxBlock) {
        ::operator delete(block);
        return;
    }
    std::lock_guard lock(mutex_);
    --liveBlocks_;
    // Spans are aligned to their size: the header is found from any block.
    auto* s = reinterpret_cast<Span*>(reinterpret_cast<uintptr_t>(block) & ~(uintptr_t{kSpanBytes} - 1));
    Class& c = classes_[s->blockSize / kGranule - 1];
    *static_cast<void**>(block) = s->free;
    s->free = block;
    --s->live;
    if (s->live == 0) {
        if (s->state == Span::kCurrent) {
            // Start over from the front: the next objects follow in order.
            s->free = nullptr;
            s->bump = s->FirstBlock();
            return;
        }
        if (s->state == Span::kPartial) Unlist(c, *s);
        s->state = Span::kEmpty;
        s->next = emptySpans_;
        emptySpans_ = s;
        --spansInUse_;
        return;
    }
    if (s->state == Span::kFull) {
        s->state = Span::kPartial;
        s->prev = nullptr;
        s->next = c.partial;
        if (c.partial) c.partial->prev = s;
        c.partial = s;
    }
}

ObjectArena::Stats ObjectArena::GetStats() const {
    std::lock_guard lock(mutex_);
    return {liveBlocks_, chunks_.size(), hugeChunks_, spansInUse_};
}

}  // namespace Engine
