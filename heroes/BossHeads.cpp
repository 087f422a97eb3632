/*
 * Builds the row of boss heads, hidden at first, and fills the camera scaler's hooks; those that
 * need the row look it up through `instance` on each call. Show matches the given fighters to the
 * heads already in the row, removes the others and adds what is missing. The children of the icon
 * parent are the only record of who has a head, and HeadOf and UseCharged search them too. Build
 * publishes the row and subscribes it to the bottom panel, and OnDestroy undoes both.
 */
#include "heroes/BossHeads.h"

#include "battle/CameraScaler.h"
#include "heroes/HeadInListView.h"
#include "heroes/HeadsList.h"
#include "heroes/HeroView.h"
#include "heroes/TeamTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "shell/Dispatcher.h"
#include "shell/ui/UiBuilder.h"

#include <algorithm>
#include <any>
#include <string>

namespace {
// Above the bottom corner buttons, six heads across.
constexpr Engine::Vector2 kRowPos{0, 200};
constexpr Engine::Vector2 kRowSize{1000, 200};
constexpr float kRowSpacing = 12;
}  // namespace

BossHeads* BossHeads::Build(Engine::GameObject& uiRoot) {
    Engine::GameObject* row = UiBuilder::Node(uiRoot, "BossHeads", {0.5f, 0}, kRowPos, kRowSize);
    auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = kRowSpacing;
    layout->childAlignment = Engine::TextAnchorAlign::MiddleCenter;
    auto* heads = row->AddComponent<HeadsList>();
    // The row is its own icon parent, so the layout group above arranges the heads and hiding the
    // row hides them with it.
    heads->_iconParent = row;
    heads->_iconPref = kHeroHeadTemplate;
    auto* boss = row->AddComponent<BossHeads>();
    boss->_heads = heads;
    // Published now: a row hidden while its scene is built is not awoken.
    instance = boss;
    // It goes and comes with the bottom panel; hidden, its heads keep counting.
    boss->_group = row->AddComponent<Engine::CanvasGroup>();
    Dispatcher::OnBottomPanelShowHide += Dispatcher::OneArgHandler(boss, &BossHeads::OnBottomPanel);
    row->SetActive(false);
    return boss;
}

void BossHeads::Connect() {
    CameraScaler::BossHooks& hooks = CameraScaler::Hooks();
    // No value means that the object is no hero or has no data yet, which differs from a hero
    // whose rank is an empty string.
    hooks.heroRank = [](Engine::GameObject& hero) -> std::optional<std::string> {
        const HeroView* view = hero.GetComponent<HeroView>();
        if (!view || !view->GetHeroData()) return std::nullopt;
        return view->Rank();
    };
    hooks.showHeads = [](const std::vector<Engine::GameObject*>& fighters,
                         std::function<void(Engine::GameObject&)> onTap, bool restart) {
        if (BossHeads* live = instance.Get()) live->Show(fighters, std::move(onTap), restart);
    };
    hooks.useChargedHead = [](Engine::GameObject& hero) {
        BossHeads* live = instance.Get();
        return live && live->UseCharged(hero);
    };
    hooks.setSelectCount = [](int count) { HeroView::selectCount = count; };
}

void BossHeads::Awake() { instance = this; }

void BossHeads::OnDestroy() {
    Dispatcher::OnBottomPanelShowHide -= Dispatcher::OneArgHandler(this, &BossHeads::OnBottomPanel);
    // Another row may have been published since, and clearing without this check would cut the
    // hooks off from it.
    if (instance.Get() == this) instance = nullptr;
}

// The pointer form of any_cast gives null for another payload type, so such a message is ignored
// instead of throwing.
void BossHeads::OnBottomPanel(const std::any& shown) {
    Engine::CanvasGroup* group = _group.Get();
    const bool* on = std::any_cast<bool>(&shown);
    if (!group || !on) return;
    // Transparency alone would leave the unseen heads open to taps, so raycasts and interaction
    // are switched with it.
    group->alpha = *on ? 1.f : 0.f;
    group->blocksRaycasts = *on;
    group->interactable = *on;
}

void BossHeads::Show(const std::vector<Engine::GameObject*>& fighters, std::function<void(Engine::GameObject&)> onTap,
                     bool restart) {
    HeadsList* heads = _heads.Get();
    if (!heads) return;
    // kept[i] is the surviving head of fighters[i]; null means that one has to be made. With heads
    // for A and C and the fighters {B, A}, A's head lands in kept[1], C's is destroyed and B gets
    // a new one in front.
    std::vector<HeadInListView*> kept(fighters.size(), nullptr);
    if (restart) heads->Clear();
    if (Engine::GameObject* parent = restart ? nullptr : heads->IconParent())
        for (const auto& child : parent->transform().Children()) {
            auto* head = child->GetComponent<HeadInListView>();
            const HeroView* view = head && child->activeSelf() ? head->heroView.Get() : nullptr;
            const auto at = view ? std::find(fighters.begin(), fighters.end(), &view->gameObject()) : fighters.end();
            // A second head for the same fighter fails the last test and is removed below. For an
            // unknown fighter k equals the size, and the end check keeps kept[k] from being read.
            if (const auto k = static_cast<std::size_t>(at - fighters.begin()); at != fighters.end() && !kept[k]) {
                kept[k] = head;
                continue;
            }
            // Switched off before it is destroyed, because HeadOf and a later Show pass over
            // inactive heads for as long as they remain among the children.
            child->SetActive(false);
            Engine::Object::Destroy(child.get());
        }
    bool any = false;
    // Counts placed heads, not fighters. In {A, no hero, B} the middle entry is skipped and the
    // heads get the sibling indexes 0 and 1.
    int order = 0;
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        if (HeadInListView* head = kept[i]) {
            head->transform().SetSiblingIndex(order++);
            any = true;
            continue;
        }
        Engine::GameObject* fighter = fighters[i];
        HeroView* hero = fighter ? fighter->GetComponent<HeroView>() : nullptr;
        if (!hero) continue;
        const Engine::Ref<HeroView> self(hero);
        HeadInListView* head = heads->Add(
            *hero, [onTap](HeroView& tapped) { onTap(tapped.gameObject()); }, [](HeroView&) { return true; },
            [self](HeroView& h) { return self.Get() == &h; });
        if (!head) continue;
        head->transform().SetSiblingIndex(order++);
        // Only new heads get here, so they start uncharged while the kept ones above run on
        // undisturbed.
        head->SetCooldown();
        head->heroView = hero;
        head->IsBoss = true;
        any = true;
    }
    // With no fighters, or none that is a hero, the row is hidden.
    gameObject().SetActive(any);
}

HeadInListView* BossHeads::HeadOf(const Engine::GameObject& hero) const {
    const HeadsList* heads = _heads.Get();
    const Engine::GameObject* parent = heads ? heads->IconParent() : nullptr;
    if (!parent) return nullptr;
    for (const auto& child : parent->transform().Children()) {
        auto* head = child->GetComponent<HeadInListView>();
        const HeroView* view = head ? head->heroView.Get() : nullptr;
        if (view && &view->gameObject() == &hero && child->activeSelf()) return head;
    }
    return nullptr;
}

// The charge is spent by starting the cooldown again, so a second call straight after returns
// false.
bool BossHeads::UseCharged(const Engine::GameObject& hero) {
    HeadInListView* head = HeadOf(hero);
    if (!head || !head->IsCharged()) return false;
    head->SetCooldown();
    return true;
}
