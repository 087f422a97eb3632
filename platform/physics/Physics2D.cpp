#include "platform/physics/Physics2D.h"

#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <set>
#include <utility>

namespace Engine {
namespace {

using Pair = std::pair<std::int64_t, std::int64_t>;

std::set<Pair>& Ignored() {
    static std::set<Pair> pairs;
    return pairs;
}

Pair Key(const Collider2D& a, const Collider2D& b) {
    return std::minmax(a.InstanceId(), b.InstanceId());
}

}  // namespace

void Physics2D::IgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
    if (&a == &b) return;
    if (ignore)
        Ignored().insert(Key(a, b));
    else
        Ignored().erase(Key(a, b));
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    return Ignored().contains(Key(a, b));
}

void Physics2D::Forget(const Collider2D& collider) {
    const std::int64_t id = collider.InstanceId();
    std::erase_if(Ignored(), [id](const Pair& p) { return p.first == id || p.second == id; });
}

size_t Physics2D::IgnoredPairCount() { return Ignored().size(); }

void Physics2D::Reset() { Ignored().clear(); }

}  // namespace Engine
