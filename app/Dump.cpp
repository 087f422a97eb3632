/*
 * Turns the live object tree into JSON text. DumpObservable writes the run's scene, frame and time
 * scale, then passes the root objects of the active scene and the persistent scene to DumpObject.
 * That function recurses through the transform's children and returns each finished node by value.
 * Keys keep the order they are assigned in, because ordered_json preserves insertion order.
 */
#include "app/Dump.h"

#include "platform/core/Runtime.h"
#include "platform/render/WorldDrawable.h"
#include "platform/ui/Canvas.h"

#include <nlohmann/json.hpp>

using namespace Engine;
using nlohmann::ordered_json;

namespace {

ordered_json DumpObject(const GameObject& go) {
    ordered_json node;
    node["name"] = go.Name();
    node["active"] = go.activeInHierarchy();
    node["tag"] = go.tag();
    ordered_json components = ordered_json::array();
    std::optional<std::string> text;
    std::optional<Rect> rect;
    std::optional<PointF> world;
    for (auto& c : go.Components()) {
        if (!c->IsAlive()) continue;
        components.push_back(std::string(c->TypeName()));
        // For text, rect and world point the first live component that has one wins; later
        // components add only their type name.
        if (!text) text = c->PlainText();
        if (!rect) rect = c->ScreenRect();
        if (auto* drawable = dynamic_cast<const WorldDrawable*>(c.get()); drawable && !world)
            world = drawable->WorldPoint();
    }
    node["components"] = std::move(components);
    // Absent values leave no key, so a reader of the dump must treat text, rect, world and alpha
    // as optional.
    if (text) node["text"] = *text;
    if (rect) node["rect"] = {rect->x, rect->y, rect->w, rect->h};
    if (world) node["world"] = {world->x, world->y};
    // A canvas group that fades the object (and what is under it) out.
    if (const auto* group = go.GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled() && group->alpha < 1)
        node["alpha"] = group->alpha;
    ordered_json children = ordered_json::array();
    // Inactive children stay in the tree with active false; only dead ones are dropped.
    for (auto& child : go.transform().Children())
        if (child->IsAlive()) children.push_back(DumpObject(*child));
    node["children"] = std::move(children);
    return node;
}

}  // namespace

std::string DumpObservable(Runtime& runtime, int indent) {
    ordered_json root;
    root["scene"] = runtime.ActiveScene().name();
    root["frame"] = runtime.time().frameCount;
    root["timeScale"] = runtime.time().timeScale;
    ordered_json objects = ordered_json::array();
    for (Scene* scene : {&runtime.ActiveScene(), &runtime.PersistentScene()})
        for (GameObject* go : scene->GetRootGameObjects()) objects.push_back(DumpObject(*go));
    root["objects"] = std::move(objects);
    return root.dump(indent);
}
