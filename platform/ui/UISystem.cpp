#include "platform/ui/UISystem.h"

#include "platform/core/GameObject.h"
#include "platform/render/IRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Engine {
namespace {

struct State {
    int width = 540;
    int height = 960;
    bool yUp = false;
    UISystem::WorldTapHandler worldTap;
    std::vector<Canvas*> canvases;
    int drawCount = 0;
};

State& S() {
    static State s;
    return s;
}

void LayoutNode(GameObject& go, const RectTransform::Frame& parent, Canvas* root, float k, float h) {
    RectTransform::Frame frame = parent;
    if (auto* rt = go.GetComponent<RectTransform>()) {
        const RectTransform::Arrangers arrangers = rt->ArrangersOf();
        if (auto* fit = arrangers.fitter; fit && fit->isActiveAndEnabled()) fit->Fit(*rt);
        frame = rt->ApplyLayout(parent, root, k, h);
        if (auto* group = arrangers.group; group && group->isActiveAndEnabled()) group->Arrange(frame.size);
    }
    for (auto& child : go.transform().Children())
        if (child->activeSelf()) LayoutNode(*child, frame, root, k, h);
}

void LayoutCanvas(Canvas& c) {
    auto& rt = RectTransform::Of(c.gameObject());
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = {0, 0};
    rt.SetAnchoredPosition({0, 0});
    const float k = c.ScaleFactor();
    const RectTransform::Frame screen{{0, 0}, c.CanvasSize(), {1, 1}};
    LayoutNode(c.gameObject(), screen, &c, k, static_cast<float>(S().height));
}

float GroupAlpha(GameObject& go, float alpha) {
    if (auto* g = go.GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled())
        return g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    return alpha;
}

void DrawNode(GameObject& go, IRenderer& r, float alpha, float k) {
    alpha = GroupAlpha(go, alpha);
    if (alpha <= 0) return;
    auto* rt = go.GetComponent<RectTransform>();
    bool clipped = false;
    if (rt && rt->LaidOut()) {
        const DrawState state{alpha, k * rt->CanvasScale().y};
        // Fetched again each time round: a drawing may add components.
        for (size_t i = 0; i < go.ComponentsOf<Graphic>().size(); ++i) {
            Graphic* g = go.ComponentsOf<Graphic>()[i];
            if (!g->isActiveAndEnabled()) continue;
            g->Draw(r, rt->WindowRect(), state);
            ++S().drawCount;
        }
        if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled()) {
            r.PushClip(rt->WindowRect());
            clipped = true;
        }
    }
    for (auto& child : go.transform().Children())
        if (child->activeSelf()) DrawNode(*child, r, alpha, k);
    if (clipped) r.PopClip();
}

void RaycastNode(GameObject& go, Vector2 p, const RectF* clip, std::vector<RaycastResult>& out) {
    if (auto* g = go.GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled() && !g->blocksRaycasts) return;
    auto* rt = go.GetComponent<RectTransform>();
    RectF childClip;
    const RectF* nextClip = clip;
    if (rt && rt->LaidOut()) {
        const RectF& wr = rt->WindowRect();
        const bool inClip = !clip || clip->Contains({p.x, p.y});
        if (inClip && wr.Contains({p.x, p.y})) {
            const auto graphics = go.ComponentsOf<Graphic>();
            for (size_t i = 0; i < graphics.size(); ++i)
                if (Graphic* gr = graphics[i]; gr->isActiveAndEnabled() && gr->raycastTarget) {
                    out.push_back({&go, gr});
                    break;
                }
        }
        if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled()) {
            childClip = clip ? clip->Intersect(wr) : wr;
            nextClip = &childClip;
        }
    }
    for (auto& child : go.transform().Children())
        if (child->activeSelf()) RaycastNode(*child, p, nextClip, out);
}

}  // namespace

void UISystem::SetScreenSize(int width, int height) {
    S().width = std::max(width, 1);
    S().height = std::max(height, 1);
    Screen::SetSize(width, height);
}
int UISystem::ScreenWidth() { return S().width; }
int UISystem::ScreenHeight() { return S().height; }

void UISystem::SetPointerYUp(bool yUp) { S().yUp = yUp; }
Vector2 UISystem::PointerToWindow(Vector2 p) {
    return S().yUp ? Vector2{p.x, static_cast<float>(S().height) - p.y} : p;
}

void UISystem::SetWorldTapHandler(WorldTapHandler handler) { S().worldTap = std::move(handler); }
const UISystem::WorldTapHandler& UISystem::GetWorldTapHandler() { return S().worldTap; }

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
    if (std::find(v.begin(), v.end(), canvas) == v.end()) v.push_back(canvas);
}
void UISystem::Unregister(Canvas* canvas) { std::erase(S().canvases, canvas); }

void UISystem::LayoutAll() {
    for (Canvas* c : RootCanvases()) LayoutCanvas(*c);
}

void UISystem::DrawAll(IRenderer& renderer) {
    if (renderer.Width() != S().width || renderer.Height() != S().height)
        SetScreenSize(renderer.Width(), renderer.Height());
    S().drawCount = 0;
    for (Canvas* c : RootCanvases()) {
        LayoutCanvas(*c);
        DrawNode(c->gameObject(), renderer, 1.f, c->ScaleFactor());
    }
}

void UISystem::LayoutSubtree(GameObject& root, Vector2 bottomLeft, Vector2 size, float k) {
    if (k <= 0) return;
    // Window x = canvas x * k and window y = h - canvas y * k place canvas
    // point (0, 0) at bottomLeft.
    const RectTransform::Frame frame{{bottomLeft.x / k, 0}, size, {1, 1}};
    LayoutNode(root, frame, nullptr, k, bottomLeft.y);
}

void UISystem::DrawSubtree(GameObject& root, IRenderer& renderer, float k) { DrawNode(root, renderer, 1.f, k); }

int UISystem::LastDrawCount() { return S().drawCount; }

std::vector<RaycastResult> UISystem::RaycastAll(Vector2 windowPoint) {
    std::vector<RaycastResult> out;
    for (Canvas* c : RootCanvases()) RaycastNode(c->gameObject(), windowPoint, nullptr, out);
    std::reverse(out.begin(), out.end());
    return out;
}

GameObject* UISystem::TopHit(Vector2 windowPoint) {
    auto hits = RaycastAll(windowPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

}  // namespace Engine
