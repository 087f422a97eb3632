/*
 * Assembles a window and its host canvas in code, then runs the window's countdown. The two
 * builder functions create the object trees and store references to the parts in the component's
 * fields, and the registration at the end makes each tree available under a name. Init later
 * writes the caller's arguments into those parts and starts the clock, Start connects the close
 * button, Update refreshes the time, and Hide begins the closing.
 */
#include "shell/ui/samples/HWShowcase.h"

#include "platform/anim/Animator.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

namespace {

// Returns null for a missing list, an index past the end or a value of another type. The pointer
// form of any_cast needs the exact type, so a double passed where Init asks for a float counts as
// absent and is not converted.
template <class T>
const T* Arg(const ObjectArrayPtr& param, size_t i) {
    if (!param || i >= param->size()) return nullptr;
    return std::any_cast<T>(&(*param)[i]);
}

const Engine::Color kInk = Engine::Color::FromRgba8(0x3A, 0x2E, 0x24);

void BuildShowcase(Engine::GameObject& root) {
    using namespace UiBuilder;
    using Engine::Vector2;
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("Window");
    auto* w = root.AddComponent<HWShowcase>();
    w->_addToStack = true;
    Fill(root, "Dim")->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Engine::GameObject& panel =
        Picture(root, "Panel", "window_background", {0.5f, 0.5f}, {0, 0}, {900, 1150})->gameObject();
    Engine::GameObject& header =
        Picture(panel, "Header", "window_header", {0.5f, 1}, {0, -30}, {820, 150})->gameObject();
    w->_title = Label(header, "Title", "", 72, {0.5f, 0.5f}, {0, 0}, {800, 140});
    w->_price = Label(panel, "Price", "<sprite=0> 1.5K", 64, {0.5f, 0.5f}, {0, 250}, {700, 100}, kInk);
    Engine::GameObject& bar =
        Picture(panel, "Bar", "progress_bar_back", {0.5f, 0.5f}, {0, 90}, {700, 64})->gameObject();
    auto* fill = Fill(bar, "Fill", 6)->AddComponent<Engine::Image>();
    fill->SetSprite("progress_bar_fill");
    fill->type = Engine::ImageType::Filled;
    fill->fillMethod = Engine::FillMethod::Horizontal;
    // Stays at 0.6 when Init finds no float at index 1, because Init then leaves the bar
    // untouched.
    fill->SetFillAmount(0.6f);
    w->_fill = fill;
    w->_timer = Label(panel, "Timer", "00:00:00", 56, {0.5f, 0.5f}, {0, -40}, {600, 90}, kInk);
    w->_upgrade = Button(panel, "Upgrade", {"button_green", "button_disabled", "button_pressed", "Upgrade", 56},
                         {0.5f, 0.5f}, {0, -250}, {460, 140});
    w->_close = Button(panel, "Close", {"button_close", "", "", "", 40}, {1, 1}, {-10, -10}, {110, 110});
}

void BuildRoot(Engine::GameObject& root) {
    root.AddComponent<Engine::Canvas>();
    auto* host = root.AddComponent<UIHandler>();
    auto group = [&](const char* name, Engine::Vector2 anchor) {
        Engine::GameObject* g = UiBuilder::Node(root, name, anchor, {0, 0}, {200, 600});
        g->AddComponent<Engine::CanvasGroup>();
        return g;
    };
    host->_rightGroup = group("RightGroup", {1, 0.6f});
    host->_rightBottomGroup = group("RightBottomGroup", {1, 0.2f});
    host->_offersPanel = group("OffersPanel", {1, 0.85f});
    host->_leftGroup = group("LeftGroup", {0, 0.6f});
    // Must stay the same string as the template name in RegisterWindowTemplates.
    host->_windowsPrefabs = {"HWShowcase"};
}

}  // namespace

void HWShowcase::Init(const ObjectArrayPtr& param) {
    Widget::Init(param);
    const std::string* title = Arg<std::string>(param, 0);
    if (auto* t = _title.Get())
        t->SetText(HButton::StyledCaption(title ? *title : "Showcase", HFontStyle::YELLOW, false));
    if (auto* f = _fill.Get())
        if (const float* v = Arg<float>(param, 1)) f->SetFillAmount(*v);
    const int* seconds = Arg<int>(param, 2);
    _clock.Start(static_cast<float>(seconds ? *seconds : 90));
    _clock.Update(0);
    // Written here so that the label does not keep its built "00:00:00" until the first Update.
    if (auto* t = _timer.Get()) t->SetText(_clock.Display());
}

void HWShowcase::Show() {
    Widget::Show();
    HideHUD();
}

void HWShowcase::Hide() {
    // A second call returns here, so the HUD is shown and the destruction requested once per
    // window. Nothing in this class resets the flag.
    if (_closing) return;
    _closing = true;
    Widget::Hide();
    ShowHUD();
    DestroyAfterClose();
}

void HWShowcase::Start() {
    if (auto* up = _upgrade.Get()) up->ChangeState(ButtonState::DISABLED, false);
    if (auto* c = _close.Get())
        if (c->_button) c->_button->onClick += Engine::Delegate<>(this, &HWShowcase::OnClose);
}

// Removes the same object and method pair that Start added, so the button keeps no delegate to a
// destroyed window. The reference is checked again because the button may already be gone.
void HWShowcase::OnDestroy() {
    if (auto* c = _close.Get())
        if (c->_button) c->_button->onClick -= Engine::Delegate<>(this, &HWShowcase::OnClose);
}

void HWShowcase::Update() {
    if (!_clock.IsRun) return;
    _clock.Update();
    if (_clock.StartTime <= 0) {
        _clock.Stop();
        _clock.Clear();
    }
    // Set after the clear, so the frame on which the time runs out also refreshes the label.
    if (auto* t = _timer.Get()) t->SetText(_clock.Display());
}

void RegisterWindowTemplates(Engine::Runtime& runtime) {
    runtime.RegisterTemplate("UIRoot", BuildRoot);
    runtime.RegisterTemplate("HWShowcase", BuildShowcase);
}
