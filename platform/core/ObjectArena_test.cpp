#include "platform/core/ObjectArena.h"

#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

using namespace Engine;

namespace {

uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(ObjectArena, EverySizeGetsAnAlignedBlockOfItsOwnThatHoldsItsBytes) {
    ObjectArena arena;
    std::vector<std::pair<unsigned char*, size_t>> blocks;
    for (size_t size = 0; size <= ObjectArena::kMaxBlock + 64; ++size) {
        auto* b = static_cast<unsigned char*>(arena.Allocate(size));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Address(b) % ObjectArena::kGranule, 0u) << size;
        std::memset(b, static_cast<int>(size & 0xff), size);
        blocks.emplace_back(b, size);
    }
    // Nothing overlaps: every block still holds its own bytes.
    for (auto [b, size] : blocks)
        for (size_t i = 0; i < size; ++i) ASSERT_EQ(b[i], static_cast<unsigned char>(size & 0xff)) << size;
    // Blocks above the largest class come from the heap and are not counted.
    EXPECT_EQ(arena.GetStats().liveBlocks, ObjectArena::kMaxBlock + 1);
    for (auto [b, size] : blocks) arena.Release(b, size);
    EXPECT_EQ(arena.GetStats().liveBlocks, 0u);
    arena.Release(nullptr, 32);
}

TEST(ObjectArena, OneClassIsHandedOutInOrderAndAFreedBlockIsReused) {
    ObjectArena arena;
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) blocks.push_back(arena.Allocate(40));  // the 48-byte class
    for (size_t i = 1; i < blocks.size(); ++i) EXPECT_EQ(Address(blocks[i]) - Address(blocks[i - 1]), 48u) << i;
    // Other classes do not come between them.
    void* other = arena.Allocate(200);
    EXPECT_TRUE(Address(other) < Address(blocks.front()) || Address(other) > Address(blocks.back()));

    arena.Release(blocks[10], 40);
    arena.Release(blocks[20], 48);  // any size of the class
    std::set<void*> again{arena.Allocate(33), arena.Allocate(48)};
    EXPECT_EQ(again, (std::set<void*>{blocks[10], blocks[20]}));

    // Once every block of the span is back, it fills from the front again.
    for (void* b : blocks) arena.Release(b, 40);
    for (size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(arena.Allocate(40), blocks[i]) << i;
    arena.Release(other, 200);
}

TEST(ObjectArena, BigSetsSpanChunksAskForHugePagesAndGiveEmptySpansBack) {
    ObjectArena arena;
    constexpr size_t kSize = 64;
    // Enough for a chunk past the small-page ones.
    const size_t count = (ObjectArena::kHugeAfter + ObjectArena::kChunkBytes) / kSize;
    std::vector<void*> blocks;
    for (size_t i = 0; i < count; ++i) {
        blocks.push_back(arena.Allocate(kSize));
        std::memset(blocks.back(), 1, kSize);
    }
    const ObjectArena::Stats full = arena.GetStats();
    EXPECT_GE(full.chunks, ObjectArena::kHugeAfter / ObjectArena::kChunkBytes + 1);
#ifdef MADV_HUGEPAGE
    EXPECT_GE(full.hugeChunks, 1u);  // only the chunks past kHugeAfter
#endif
    EXPECT_LT(full.hugeChunks, full.chunks);
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), count);

    // Free every other block (no span empties), then the rest (all do).
    for (size_t i = 0; i < count; i += 2) arena.Release(blocks[i], kSize);
    EXPECT_EQ(arena.GetStats().spansInUse, full.spansInUse);
    for (size_t i = 1; i < count; i += 2) arena.Release(blocks[i], kSize);
    EXPECT_LE(arena.GetStats().spansInUse, 1u);

    // Another class takes the freed spans: no new chunk.
    for (size_t i = 0; i < count / 4; ++i) blocks[i] = arena.Allocate(256);
    EXPECT_EQ(arena.GetStats().chunks, full.chunks);
    for (size_t i = 0; i < count / 4; ++i) arena.Release(blocks[i], 256);
}

class Marker : public Component {
public:
    int value = 7;
};

TEST(ObjectArena, AReusedSlotLeavesTheOldHandlesDead) {
    Runtime rt;
    std::vector<Ref<Marker>> old;
    std::vector<Ref<GameObject>> oldObjects;
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("a");
        oldObjects.emplace_back(go);
        old.emplace_back(go->AddComponent<Marker>());
    }
    for (auto& o : oldObjects) Object::Destroy(o.Get());
    rt.Step(0.02f);  // frees them
    std::vector<Marker*> fresh;
    for (int i = 0; i < 20; ++i) fresh.push_back(GameObject::Create("b")->AddComponent<Marker>());
    for (size_t i = 0; i < old.size(); ++i) {
        EXPECT_FALSE(old[i].IsValid()) << i;
        EXPECT_EQ(old[i].Get(), nullptr);
        EXPECT_FALSE(oldObjects[i].IsValid());
    }
    for (Marker* m : fresh) {
        EXPECT_TRUE(IsLive(m));
        EXPECT_EQ(m->value, 7);
        EXPECT_TRUE(Ref<Marker>(m).IsValid());
    }
}

}  // namespace
