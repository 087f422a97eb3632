/*
 * Turns game events into changes on screen: user clicks go to a tap window or a hook, bool
 * payloads show or hide panel groups, and other events open windows copied from prefabs. Awake
 * makes the subscriptions and OnDestroy drops the same ones. Work done elsewhere is reached
 * through Hooks(), whose entries may be empty and are tested before each call. WidgetSet holds
 * distinct widgets by reference and leaves out those that are no longer valid when it counts or
 * lists them.
 */
#include "shell/ui/UIHandler.h"

#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "shell/EventManager.h"
#include "shell/GameData.h"
#include "shell/ui/DevKeys.h"
#include "shell/ui/ITapWindow.h"

#include <algorithm>

namespace {

// The pointer form of any_cast gives null on a mismatch instead of throwing. The type must be
// exactly bool, so an int 1 is refused as well; out is then left untouched and the callers return
// without acting.
bool ReadBool(const std::any& payload, bool& out, std::string_view who) {
    if (const bool* b = std::any_cast<bool>(&payload)) {
        out = *b;
        return true;
    }
    Engine::Log::Error(std::string(who) + ": the payload is not a bool");
    return false;
}

}  // namespace

// ---- WidgetSet --------------------------------------------------------------

bool WidgetSet::Add(Widget* w) {
    if (!w || Contains(w)) return false;
    items_.emplace_back(w);
    return true;
}

bool WidgetSet::Remove(Widget* w) {
    auto it = std::find_if(items_.begin(), items_.end(), [w](const Engine::Ref<Widget>& r) { return r.Get() == w; });
    // A held reference can yield null, and the search would match it to a null w; testing w here
    // keeps that entry from being erased.
    if (!w || it == items_.end()) return false;
    items_.erase(it);
    return true;
}

bool WidgetSet::Contains(const Widget* w) const {
    return std::any_of(items_.begin(), items_.end(), [w](const Engine::Ref<Widget>& r) { return r.Get() == w; });
}

int WidgetSet::Count() const {
    // Stale references still occupy items_, so the result can be smaller than its size.
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](auto& r) { return r.IsValid(); }));
}

// The result is a separate list of raw pointers, so a caller can add to or remove from the set
// while walking it.
std::vector<Widget*> WidgetSet::Items() const {
    std::vector<Widget*> out;
    for (auto& r : items_)
        if (Widget* w = r.Get()) out.push_back(w);
    return out;
}

// ---- UIHandler --------------------------------------------------------------

UIHandler::HookSet& UIHandler::Hooks() { return Engine::SceneHeld<HookSet>(); }

// All three UserClick listeners get every click and each decides for itself whether to act. The
// handlers are bound to this object, so a subscription added here needs its twin in OnDestroy.
void UIHandler::Awake() {
    EventManager::StartListening("UserClick", EventListener(this, &UIHandler::ShowUnitInfo));
    EventManager::StartListening("UserClick", EventListener(this, &UIHandler::ShowRebuildInfo));
    EventManager::StartListening("UserClick", EventListener(this, &UIHandler::ShowBuildInfo));
    Dispatcher::OnLeftPanelShowHide += Dispatcher::OneArgHandler(this, &UIHandler::ShowHideLeftGroup);
    Dispatcher::OnRightPanelShowHide += Dispatcher::OneArgHandler(this, &UIHandler::ShowHideRightGroup);
    Dispatcher::OnOffersPanelShowHide += Dispatcher::OneArgHandler(this, &UIHandler::ShowHideOffersPanel);
    Dispatcher::OnPauseMenu += Dispatcher::OneArgHandler(this, &UIHandler::OnPauseMenu);
    Dispatcher::OnClickItems += Dispatcher::NoArgHandler(this, &UIHandler::ShowInventory);
}

void UIHandler::OnDestroy() {
    EventManager::StopListening("UserClick", EventListener(this, &UIHandler::ShowUnitInfo));
    EventManager::StopListening("UserClick", EventListener(this, &UIHandler::ShowRebuildInfo));
    EventManager::StopListening("UserClick", EventListener(this, &UIHandler::ShowBuildInfo));
    Dispatcher::OnLeftPanelShowHide -= Dispatcher::OneArgHandler(this, &UIHandler::ShowHideLeftGroup);
    Dispatcher::OnRightPanelShowHide -= Dispatcher::OneArgHandler(this, &UIHandler::ShowHideRightGroup);
    Dispatcher::OnOffersPanelShowHide -= Dispatcher::OneArgHandler(this, &UIHandler::ShowHideOffersPanel);
    Dispatcher::OnPauseMenu -= Dispatcher::OneArgHandler(this, &UIHandler::OnPauseMenu);
    Dispatcher::OnClickItems -= Dispatcher::NoArgHandler(this, &UIHandler::ShowInventory);
}

void UIHandler::Start() {
    if (Hooks().resetHeroCounters) Hooks().resetHeroCounters();
    if (Hooks().beginBusiness) _businessManager = Hooks().beginBusiness(*this);
    // Without a saver the level counts as 0 and the window gets 1; a saved level of 4 gives 5. The
    // value travels as an int inside std::any, so it must be read back as an int.
    const int level = Game::Data::saver ? Game::Data::saver->level : 0;
    CreateWindowNamed("HWStartLevel", std::make_shared<ObjectArray>(ObjectArray{std::any(level + 1)}));
}

void UIHandler::Update() {
#if WICKER_DEV_TOOLS
    using DevKeys::Released;
    if (Released('F'))
        if (Widget* wheel = GetPanelNamed("HPWheelOfFortune")) wheel->Show();
    if (Released('C') && Hooks().devBonusChest) Hooks().devBonusChest(*this);
    if (Released('I') && Hooks().devFeedback) Hooks().devFeedback(*this);
    if (Released('D')) {
        CreateWindowNamed("HWDailyBonus",
                          std::make_shared<ObjectArray>(ObjectArray{std::any(_dailyBonusDay), std::any(0)}));
        // Each release of D opens the window for the next day.
        ++_dailyBonusDay;
    }
    if (Released('O') && Hooks().devVictory) Hooks().devVictory(*this);
#endif
}

Engine::GameObject* UIHandler::Copy(const std::string& templateName) {
    return Engine::Runtime::Current().Instantiate(templateName, &transform());
}

IWidget* UIHandler::WidgetNamed(Engine::GameObject& go, std::string_view className) {
    // The type name must match in full, unlike the prefab search, which accepts a part of the
    // name. The cast then finds the IWidget side of the component.
    for (auto& c : go.Components())
        if (c->IsAlive() && c->TypeName() == className)
            if (auto* w = dynamic_cast<IWidget*>(c.get())) return w;
    return nullptr;
}

// Opens the first prefab whose name contains className, so the order of _windowsPrefabs decides
// between names that share that text. Init comes before Show so that the window has its parameters
// when it appears. A copy without the widget is logged but still returned; null means that no
// prefab matched or the copy failed.
Engine::GameObject* UIHandler::CreateWindowNamed(std::string_view className, const ObjectArrayPtr& param) {
    for (const std::string& prefab : _windowsPrefabs) {
        if (prefab.find(className) == std::string::npos) continue;
        Engine::GameObject* copy = Copy(prefab);
        if (!copy) return nullptr;
        if (IWidget* w = WidgetNamed(*copy, className)) {
            w->Init(param);
            w->Show();
        } else {
            Engine::Log::Error("Window template " + prefab + " has no " + std::string(className), Name());
        }
        return copy;
    }
    return nullptr;
}

// Unlike the overload with a parameter, this one does not call Init and does not stop at the first
// match: each matching prefab is copied and shown.
void UIHandler::CreateWindowNamed(std::string_view className) {
    Engine::Log::Error(className, Name());
    for (const std::string& prefab : _windowsPrefabs) {
        if (prefab.find(className) == std::string::npos) continue;
        if (Engine::GameObject* copy = Copy(prefab))
            if (IWidget* w = WidgetNamed(*copy, className)) w->Show();
    }
}

Widget* UIHandler::GetPanelNamed(std::string_view className) const {
    for (auto& w : _panels)
        if (Widget* p = w.Get(); p && p->TypeName() == className) return p;
    return nullptr;
}

void UIHandler::ShowTrainingAndChangeClass() { CreateWindowNamed("HWTrainingHeroAndChangeClass"); }

// Changes opacity only. The object stays active, unlike the left group, which is switched with
// SetActive.
void UIHandler::SetGroupAlpha(Engine::GameObject* group, float alpha) {
    if (!group) return;
    if (auto* cg = group->GetComponent<Engine::CanvasGroup>()) cg->alpha = alpha;
}

void UIHandler::ShowHideLeftGroup(const std::any& payload) {
    bool show = false;
    if (!ReadBool(payload, show, "ShowHideLeftGroup")) return;
    if (auto* g = _leftGroup.Get()) g->SetActive(show);
}

void UIHandler::ShowHideRightGroup(const std::any& payload) {
    bool show = false;
    if (!ReadBool(payload, show, "ShowHideRightGroup")) return;
    SetGroupAlpha(_rightGroup.Get(), show ? 1.f : 0.f);
    SetGroupAlpha(_rightBottomGroup.Get(), show ? 1.f : 0.f);
}

void UIHandler::ShowHideOffersPanel(const std::any& payload) {
    bool show = false;
    if (!ReadBool(payload, show, "ShowHideOffersPanel")) return;
    SetGroupAlpha(_offersPanel.Get(), show ? 1.f : 0.f);
}

void UIHandler::OnPauseMenu(const std::any& payload) {
    bool open = false;
    if (!ReadBool(payload, open, "OnPauseMenu")) return;
    // The explicit nullptr selects the overload that calls Init, here with no parameters. A false
    // payload does nothing.
    if (open) CreateWindowNamed("HWPauseMenu", nullptr);
}

void UIHandler::ShowInventory() {
    // Entries go by position: two empty values fill slots 0 and 1 so that the int 0 lands in slot
    // 2.
    CreateWindowNamed("HWInventory", std::make_shared<ObjectArray>(ObjectArray{std::any(), std::any(), std::any(0)}));
}

void UIHandler::ShowUnitInfo(Engine::GameObject* obj, const std::string& /*param*/) {
    if (!obj) return;
    // The search goes up through the parents, so a click on a child part still finds its unit; the
    // window is given the object that was clicked.
    if (ITapWindow* unit = obj->GetComponentInParent<ITapWindow>()) unit->OpenTapWindow(*this, *obj);
}
void UIHandler::ShowRebuildInfo(Engine::GameObject* obj, const std::string& /*param*/) {
    // With no hook set, the click is ignored here.
    if (obj && Hooks().showRebuildInfo) Hooks().showRebuildInfo(*this, obj);
}
void UIHandler::ShowBuildInfo(Engine::GameObject* obj, const std::string& /*param*/) {
    if (obj && Hooks().showBuildInfo) Hooks().showBuildInfo(*this, obj);
}
