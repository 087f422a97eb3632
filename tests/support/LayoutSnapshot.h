#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class Transform;

// Every rect transform's fields and layout results under `root` (self
// included), in tree order and as raw bits, so two layouts can be compared
// exactly.
std::vector<uint32_t> LayoutSnapshot(const Transform& root);
// The same for every active root canvas, in drawing order.
std::vector<uint32_t> LayoutSnapshotOfCanvases();
// Lays the UI out until a pass visits nothing (at most `passes` times); false
// when it never settles.
bool SettleLayout(int passes = 8);

}  // namespace Engine
