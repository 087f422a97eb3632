/*
 * Converts between local and world space by following parent_ links, and edits the tree formed by
 * those links and the owning children_ lists. World values are not cached, so a query climbs to
 * the root each time. Reparenting passes ownership through the runtime, and layout changes mark
 * the ancestors for the UI layout pass.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

// Positive angles turn x towards y: (1, 0) by 90 degrees gives about (0, 1). Zero degrees returns
// v unchanged, free of rounding.
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

// Scales, rotates, then translates, and repeats this in each parent. With scale 2, rotation 90 and
// position (10, 0), local (1, 0) becomes (2, 0), (0, 2) and finally (10, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    p = Rotate(p, localRotation_) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost parent first. An axis with zero scale cannot
// be inverted and yields 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_, -localRotation_);
    auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {div(p.x, localScale_.x), div(p.y, localScale_.y), div(p.z, localScale_.z)};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    if (parent_) {
        Vector3 ps = parent_->lossyScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

float Transform::rotation() const { return localRotation_ + (parent_ ? parent_->rotation() : 0.f); }
void Transform::SetRotation(float degrees) { localRotation_ = degrees - (parent_ ? parent_->rotation() : 0.f); }

// Stops at the first ancestor that already has a notice, since everything above it is then marked
// too.
void Transform::NoteAncestors() {
    if (!owner_.IsAlive()) return;
    for (Transform* p = parent_; p && p->layoutNotices_ == 0; p = p->parent_) p->layoutNotices_ = kLayoutBelow;
}

void Transform::DropLayoutNotices() {
    // No notice here means none further down, so the subtree need not be walked.
    if (layoutNotices_ == 0) return;
    layoutNotices_ = 0;
    for (auto& c : children_) c->transform_.DropLayoutNotices();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // All three are computed through the old parent chain, so they must be read before parent_
    // changes.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();

    auto& rt = Runtime::Current();
    // From here until it is handed to a new list, self is the sole owner; returning in between
    // would destroy the object.
    std::unique_ptr<GameObject> self = rt.TakeOwnershipOf(owner_);
    if (!self) return;
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        Scene* scene = owner_.scene_;
        rt.AdoptRoot(std::move(self), scene ? *scene : rt.ActiveScene());
    }
    // The subtree joins the parent's scene.
    if (newParent) {
        Scene* scene = newParent->owner_.scene_;
        std::vector<GameObject*> stack{&owner_};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->scene_ = scene;
            for (auto& c : g->transform_.children_) stack.push_back(c.get());
        }
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides out the new parent's scale: world scale 2 under a parent of 4 becomes local 0.5.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // All of it is laid out again in its new place; the new ancestors learn
    // of it whatever notices the object had already.
    layoutNotices_ |= kLayoutAll;
    // NoteLayoutChange would return early on the bit just set and leave the new ancestors
    // unmarked.
    NoteAncestors();
    // Re-evaluate the active state under the new parent.
    bool want = owner_.activeSelf_;
    // Inverted first so that SetActive sees a change of value even though the object's own flag
    // ends up as it was.
    owner_.activeSelf_ = !want;
    owner_.SetActive(want);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        Scene* scene = owner_.scene_;
        if (!scene) return 0;
        for (size_t i = 0; i < scene->roots_.size(); ++i)
            if (scene->roots_[i].get() == &owner_) return static_cast<int>(i);
        return 0;
    }
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == &owner_) return static_cast<int>(i);
    return 0;
}

// The target is the index after the move: in a, b, c, d, moving a to 2 gives b, c, a, d.
// Out-of-range values are clamped, which SetAsLastSibling relies on.
void Transform::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (owner_.scene_ ? &owner_.scene_->roots_ : nullptr);
    if (!list || list->empty()) return;
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto item = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(item));
    if (parent_) parent_->NoteLayoutChange(kLayoutSelf);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes the first child that matches each part and does not back up to try a namesake. An empty
// path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : t->children_)
            if (c->Name() == part) {
                next = &c->transform();
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

// Searches a child's whole subtree before its next sibling, so a deep match can win over a
// shallower one.
Transform* Transform::FindDeep(std::string_view name) const {
    for (auto& c : children_) {
        if (c->Name() == name) return &c->transform();
        if (auto* t = c->transform().FindDeep(name)) return t;
    }
    return nullptr;
}

}  // namespace Engine
