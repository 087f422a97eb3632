#pragma once

#include "platform/core/Math.h"
#include "platform/core/ObjectArena.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

// Position, scale and z-rotation of a GameObject, and its place in the
// hierarchy. Children are owned by their parent's transform, in sibling order.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        if (!SameBits(p, localPosition_)) {
            localPosition_ = p;
            NoteLayoutChange(kLayoutSelf);
        }
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        if (!SameBits(s, localScale_)) {
            localScale_ = s;
            NoteLayoutChange(kLayoutSelf);
        }
    }
    // Rotation about z in degrees.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    float rotation() const;
    void SetRotation(float degrees);
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    Transform* root();
    // Moves under newParent (nullptr: scene root). With worldPositionStays the
    // world position is kept, else the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& other) const;
    // Direct child by name, or a path "a/b/c" of direct children.
    Transform* Find(std::string_view path) const;
    // Depth-first search of the whole subtree (self excluded).
    Transform* FindDeep(std::string_view name) const;

    const ArenaVector<std::unique_ptr<GameObject>>& Children() const { return children_; }

    // Change notices for the UI layout pass, which skips subtrees with none.
    // kLayoutSelf: something the layout reads of this object changed (local
    // position or scale, its rect fields, its components or their enabled
    // state, its children's list). kLayoutAll: lay out the whole subtree
    // (activated, moved under another parent, never laid out). kLayoutBelow:
    // a descendant has a notice. Invariant: an object with a notice has one
    // on every ancestor, so a new notice climbs only to the first ancestor
    // that has one. The layout pass takes the notices of what it visits.
    enum LayoutNotice : uint8_t { kLayoutSelf = 1, kLayoutBelow = 2, kLayoutAll = 4 };
    void NoteLayoutChange(LayoutNotice notice) {
        // kLayoutAll covers kLayoutSelf.
        const uint8_t covers = notice == kLayoutSelf ? (kLayoutSelf | kLayoutAll) : notice;
        if (layoutNotices_ & covers) return;
        layoutNotices_ |= notice;
        NoteAncestors();
    }
    uint8_t LayoutNotices() const { return layoutNotices_; }
    uint8_t TakeLayoutNotices() {
        const uint8_t n = layoutNotices_;
        layoutNotices_ = 0;
        return n;
    }
    // Drops the notices of a subtree the layout pass does not enter (an
    // inactive child): activating it again lays all of it out.
    void DropLayoutNotices();

private:
    friend class GameObject;
    friend class Runtime;
    friend class Scene;

    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    void NoteAncestors();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    ArenaVector<std::unique_ptr<GameObject>> children_;
    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    uint8_t layoutNotices_ = kLayoutAll;
};

}  // namespace Engine
