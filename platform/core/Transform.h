#pragma once

#include "platform/core/Math.h"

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
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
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

    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }

private:
    friend class GameObject;
    friend class Runtime;
    friend class Scene;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    float localRotation_ = 0;
};

}  // namespace Engine
