/*
 * Flattens the layout of a transform tree into a list of 32-bit words, so that two layouts can be
 * compared bit for bit. Walk visits a parent before its children and appends each rect transform's
 * values through Put, always in the same order.
 */
#include "tests/support/LayoutSnapshot.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <cstring>

namespace Engine {
namespace {

template <class T>
void Put(std::vector<uint32_t>& out, const T& v) {
    // Only whole words fit the list: a 16-byte value adds 16 / 4 = 4 entries.
    static_assert(sizeof(T) % 4 == 0);
    const size_t at = out.size();
    out.resize(at + sizeof(T) / 4);
    std::memcpy(out.data() + at, &v, sizeof(T));
}

void Walk(const Transform& t, std::vector<uint32_t>& out) {
    // An object without a rect transform adds nothing, but its children are still visited.
    if (auto* rt = t.gameObject().GetComponent<RectTransform>()) {
        out.push_back(rt->LaidOut() ? 1u : 0u);
        Put(out, rt->CanvasRect());
        Put(out, rt->WindowRect());
        Put(out, rt->LastFrame());
        Put(out, rt->sizeDelta());
        Put(out, rt->anchorMin());
        Put(out, rt->anchorMax());
        Put(out, rt->pivot());
        Put(out, rt->anchoredPosition());
    }
    for (auto& c : t.Children()) Walk(c->transform(), out);
}

}  // namespace

std::vector<uint32_t> LayoutSnapshot(const Transform& root) {
    std::vector<uint32_t> out;
    Walk(root, out);
    return out;
}

std::vector<uint32_t> LayoutSnapshotOfCanvases() {
    std::vector<uint32_t> out;
    for (Canvas* c : UISystem::RootCanvases()) Walk(c->transform(), out);
    return out;
}

bool SettleLayout(int passes) {
    for (int i = 0; i < passes; ++i) {
        UISystem::LayoutAll();
        // The quiet pass counts towards the limit too, so a layout that needs `passes` working
        // passes still returns false.
        if (UISystem::LastLayoutVisits() == 0) return true;
    }
    return false;
}

}  // namespace Engine
