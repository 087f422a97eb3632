/*
 * Runs layout, drawing and hit testing over the trees of the registered canvases, all from one
 * shared state. Layout comes first: it gives rectangles their window positions, which drawing and
 * raycasts then only read. DrawAll does both steps, while RaycastAll relies on the last layout.
 * Drawing and raycasts walk parents before children and siblings in order, so what comes later is
 * on top; raycast results are reversed to put the topmost first.
 */
#include "platform/ui/UISystem.h"

#include "platform/core/GameObject.h"
#include "platform/render/IRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutSettings.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

struct State {
    int width = 540;
    int height = 960;
    bool yUp = false;
    UISystem::WorldTapHandler worldTap;
    std::vector<Canvas*> canvases;
    std::vector<LayoutSettings*> settings;
    bool fullLayout = false;
    int drawCount = 0;
    int layoutVisits = 0;
};

State& S() {
    static State s;
    return s;
}

// Lays out what changed since the last pass: an object is visited when it
// or something below it has a layout notice, or when the frame it is laid
// out in changed (parentChanged); everything below a kLayoutAll notice or a
// new window scale is visited (all). A visited object is laid out as the
// full pass does (fitter, rectangle, group); a skipped one would have come
// out of it bit for bit the same. Inactive children are not laid out: their
// notices are dropped, and activating them lays them out whole.
void LayoutNode(GameObject& go, const RectTransform::Frame& parent, Canvas* root, float k, float h, bool parentChanged,
                bool all) {
    Transform& t = go.transform();
    // Notices are taken before the early return and before the children are visited, so each is
    // handled once.
    const uint8_t notices = t.TakeLayoutNotices();
    all = all || S().fullLayout || (notices & Transform::kLayoutAll) != 0;
    if (!all && !parentChanged && notices == 0) return;
    ++S().layoutVisits;
    // An object without a rectangle passes its parent's frame straight on to its children.
    RectTransform::Frame frame = parent;
    bool childrenChanged = all || parentChanged;
    if (auto* rt = go.GetComponent<RectTransform>()) {
        const RectTransform::Arrangers arrangers = rt->ArrangersOf();
        // The order matters: the fitter may change the size that ApplyLayout turns into a frame,
        // and the group needs that frame's size to place the children before they are visited
        // below.
        if (auto* fit = arrangers.fitter; fit && fit->isActiveAndEnabled()) fit->Fit(*rt);
        frame = rt->ApplyLayout(parent, root, k, h);
        if (auto* group = arrangers.group; group && group->isActiveAndEnabled()) group->Arrange(frame.size);
        // TakeChildrenFrame stands first so that it runs even when all is set; with the operands
        // swapped it would be skipped.
        childrenChanged = rt->TakeChildrenFrame(frame) || all;
    }
    for (auto& child : t.Children()) {
        if (child->activeSelf())
            LayoutNode(*child, frame, root, k, h, childrenChanged, all);
        else
            child->transform().DropLayoutNotices();
    }
}

// Settings set on fitters, groups and elements without notice become
// notices here, before each pass.
void NoteSettingsChanges() {
    for (LayoutSettings* s : S().settings)
        if (s->SettingsChanged()) s->transform().NoteLayoutChange(Transform::kLayoutSelf);
}

// Forces the canvas's own rectangle to fill the screen on every pass, whatever was set on it, then
// lays out its tree.
void LayoutCanvas(Canvas& c) {
    auto& rt = RectTransform::Of(c.gameObject());
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
    const float k = c.ScaleFactor();
    const float h = static_cast<float>(S().height);
    const RectTransform::Frame screen{{0, 0}, c.CanvasSize(), {1, 1}};
    // A new window scale or size moves every window rectangle of the tree.
    const bool all = c.TakeLayoutScale(k, h, screen.size);
    LayoutNode(c.gameObject(), screen, &c, k, h, all, all);
}

// Opacity multiplies down the tree: 0.5 above and 0.4 here give 0.2, or 0.4 when the group ignores
// its parents.
float GroupAlpha(GameObject& go, float alpha) {
    if (auto* g = go.GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled())
        return g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    return alpha;
}

void DrawNode(GameObject& go, IRenderer& r, float alpha, float k) {
    alpha = GroupAlpha(go, alpha);
    // An invisible object ends the walk here, so its children are neither drawn nor counted.
    if (alpha <= 0) return;
    auto* rt = go.GetComponent<RectTransform>();
    bool clipped = false;
    if (rt && rt->LaidOut()) {
        // Graphics get pixels per unit with the element's scale included: a window scale of 0.5
        // and an element scale of 2 make 1.
        const DrawState state{alpha, k * rt->CanvasScale().y};
        // Fetched again each time round: a drawing may add components.
        for (size_t i = 0; i < go.ComponentsOf<Graphic>().size(); ++i) {
            Graphic* g = go.ComponentsOf<Graphic>()[i];
            if (!g->isActiveAndEnabled()) continue;
            g->Draw(r, rt->WindowRect(), state);
            ++S().drawCount;
        }
        // The clip is set after the object's own graphics, so a mask limits its children but not
        // itself. The flag makes sure that PopClip runs only for a clip pushed here.
        if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled()) {
            r.PushClip(rt->WindowRect());
            clipped = true;
        }
    }
    for (auto& child : go.transform().Children())
        if (child->activeSelf()) DrawNode(*child, r, alpha, k);
    if (clipped) r.PopClip();
}

// Collects hits in drawing order. clip is the area left by the masks above, or null when there are
// none.
void RaycastNode(GameObject& go, Vector2 p, const RectF* clip, std::vector<RaycastResult>& out) {
    // A group that does not block raycasts takes its whole subtree out, not just itself.
    if (auto* g = go.GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled() && !g->blocksRaycasts) return;
    auto* rt = go.GetComponent<RectTransform>();
    RectF childClip;
    const RectF* nextClip = clip;
    if (rt && rt->LaidOut()) {
        const RectF& wr = rt->WindowRect();
        // Only this object's own hit depends on the point being inside; children may lie outside
        // their parent's rectangle and are still tested below.
        const bool inClip = !clip || clip->Contains({p.x, p.y});
        if (inClip && wr.Contains({p.x, p.y})) {
            const auto graphics = go.ComponentsOf<Graphic>();
            for (size_t i = 0; i < graphics.size(); ++i)
                if (Graphic* gr = graphics[i]; gr->isActiveAndEnabled() && gr->raycastTarget) {
                    out.push_back({&go, gr});
                    // An object is reported once, however many of its graphics could be hit.
                    break;
                }
        }
        if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled()) {
            // Nested masks narrow the area to their overlap. childClip lives in this call, which
            // outlasts the recursion that points to it.
            childClip = clip ? clip->Intersect(wr) : wr;
            nextClip = &childClip;
        }
    }
    for (auto& child : go.transform().Children())
        if (child->activeSelf()) RaycastNode(*child, p, nextClip, out);
}

}  // namespace

void UISystem::SetScreenSize(int width, int height) {
    // The stored size is at least 1 by 1, so a minimised window of 0 by 0 does not leave a zero
    // height for layout.
    S().width = std::max(width, 1);
    S().height = std::max(height, 1);
    Screen::SetSize(width, height);
}
int UISystem::ScreenWidth() { return S().width; }
int UISystem::ScreenHeight() { return S().height; }

void UISystem::SetPointerYUp(bool yUp) { S().yUp = yUp; }
Vector2 UISystem::PointerToWindow(Vector2 p) {
    // Layout and raycasts count y from the top. With y up and a height of 960, a pointer at y 100
    // becomes 860.
    return S().yUp ? Vector2{p.x, static_cast<float>(S().height) - p.y} : p;
}

void UISystem::SetWorldTapHandler(WorldTapHandler handler) { S().worldTap = std::move(handler); }
const UISystem::WorldTapHandler& UISystem::GetWorldTapHandler() { return S().worldTap; }

// Returns the live, enabled root canvases from back to front. On equal sortingOrder the one
// enabled later comes last and is therefore on top. The list is a copy, so canvases registered
// during a pass do not disturb the caller's loop.
std::vector<Canvas*> UISystem::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : S().canvases)
        if (c->IsAlive() && c->isActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->EnableSerial() < b->EnableSerial();
    });
    return out;
}

void UISystem::Register(Canvas* canvas) {
    auto& v = S().canvases;
    // Registering twice has no effect, which keeps a canvas from being drawn twice.
    if (std::find(v.begin(), v.end(), canvas) == v.end()) v.push_back(canvas);
}
void UISystem::Unregister(Canvas* canvas) { std::erase(S().canvases, canvas); }

void UISystem::WatchLayoutSettings(LayoutSettings* settings) {
    auto& v = S().settings;
    if (std::find(v.begin(), v.end(), settings) == v.end()) v.push_back(settings);
}
void UISystem::UnwatchLayoutSettings(LayoutSettings* settings) { std::erase(S().settings, settings); }

// While set, LayoutNode visits every active object whether or not it has a notice.
void UISystem::SetFullLayout(bool full) { S().fullLayout = full; }

void UISystem::LayoutAll() {
    NoteSettingsChanges();
    S().layoutVisits = 0;
    for (Canvas* c : RootCanvases()) LayoutCanvas(*c);
}

void UISystem::DrawAll(IRenderer& renderer) {
    // The renderer's size is adopted before layout, because the canvas scale and the window height
    // come from it.
    if (renderer.Width() != S().width || renderer.Height() != S().height)
        SetScreenSize(renderer.Width(), renderer.Height());
    NoteSettingsChanges();
    S().drawCount = 0;
    S().layoutVisits = 0;
    for (Canvas* c : RootCanvases()) {
        LayoutCanvas(*c);
        DrawNode(c->gameObject(), renderer, 1.f, c->ScaleFactor());
    }
}

// Lays out a tree that stands outside the canvases, with its lower left corner at a window point.
// With last, the previous placement is remembered and unchanged objects are skipped; without it,
// everything is laid out on each call. The visit counter is added to, not reset.
void UISystem::LayoutSubtree(GameObject& root, Vector2 bottomLeft, Vector2 size, float k, SubtreePlace* last) {
    // The frame's origin is divided by k below.
    if (k <= 0) return;
    NoteSettingsChanges();
    // Window x = canvas x * k and window y = h - canvas y * k place canvas
    // point (0, 0) at bottomLeft.
    const RectTransform::Frame frame{{bottomLeft.x / k, 0}, size, {1, 1}};
    bool all = true;
    if (last) {
        const float now[] = {bottomLeft.x, bottomLeft.y, size.x, size.y, k};
        const float before[] = {last->bottomLeft.x, last->bottomLeft.y, last->size.x, last->size.y, last->k};
        // The comparison is exact, bit by bit, so even the smallest move lays out the whole tree.
        all = !last->laidOut || std::memcmp(now, before, sizeof now) != 0;
        *last = {bottomLeft, size, k, true};
    }
    LayoutNode(root, frame, nullptr, k, bottomLeft.y, all, all);
}

// Uses the rectangles left by the last layout, so LayoutSubtree must come first, with the same k,
// for texts and figures to match their boxes.
void UISystem::DrawSubtree(GameObject& root, IRenderer& renderer, float k) { DrawNode(root, renderer, 1.f, k); }

int UISystem::LastDrawCount() { return S().drawCount; }
int UISystem::LastLayoutVisits() { return S().layoutVisits; }

std::vector<RaycastResult> UISystem::RaycastAll(Vector2 windowPoint) {
    std::vector<RaycastResult> out;
    for (Canvas* c : RootCanvases()) RaycastNode(c->gameObject(), windowPoint, nullptr, out);
    // The walk ran from back to front, and callers such as TopHit expect the topmost hit at the
    // front.
    std::reverse(out.begin(), out.end());
    return out;
}

GameObject* UISystem::TopHit(Vector2 windowPoint) {
    auto hits = RaycastAll(windowPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

}  // namespace Engine
