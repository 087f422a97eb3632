/*
 * Turns pointer events and owner calls into the button's looks and animations. ChangeState is the
 * hub: it sets sprite, grey, caption, glow and the interactable flag together. An accepted press
 * goes to PRESSED, plays its animation and ends in Settle, which picks NORMAL or DISABLED and then
 * pops the message bubble. The caption is kept in _tmpLabel, from which the label is written again
 * when the state changes, so Awake has to collect it and the shine's measures before the first
 * ChangeState.
 */
#include "shell/ui/HButton.h"

#include "platform/anim/Tweens.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UITweens.h"

using Engine::Ease;

namespace {
// Every press and release tween of the game's buttons eases out quart.
Engine::TweenPtr OutQuart(Engine::TweenPtr t) {
    t->SetEase(Ease::OutQuart);
    return t;
}
}  // namespace

// Gray with 4B4744 is the fallback, for GRAY off the bottom panel and for values outside the enum.
// GREEN on the bottom panel gives the material ending in "Green ShadowOutline" and the colour
// 194908.
std::string HButton::StyledCaption(const std::string& text, HFontStyle style, bool bottomPanel) {
    const char* name = "Gray";
    const char* colour = "4B4744";
    switch (style) {
        case HFontStyle::WHITE:
            name = "Black", colour = "FFFFFF";
            break;
        case HFontStyle::YELLOW:
            name = "Yellow", colour = "81170F";
            break;
        case HFontStyle::BLUE:
            name = "Blue", colour = "0A3355";
            break;
        case HFontStyle::GREEN:
            name = "Green", colour = "194908";
            break;
        case HFontStyle::GRAY:
            if (bottomPanel) name = "Black", colour = "6F6F6F";
            break;
    }
    const char* suffix = bottomPanel ? "ShadowOutline" : "Shadow";
    return std::string("<font=\"Grobold SDF\" material=\"Grobold Atlas Material ") + name + " " + suffix + "\"><#" +
           colour + ">" + text + "</color></font>";
}

void HButton::Awake() {
    if (auto* shine = _reflected.Get()) {
        // The target's rect transform may not exist yet while a template is woken.
        if (auto* target = _targetImage.Get()) _rectWidth = Engine::RectTransform::Of(target->gameObject()).Width();
        _rectReflect = Engine::RectTransform::Of(shine->gameObject()).anchoredPosition();
        if (auto* parent = shine->transform().parent()) _blik = &parent->gameObject();
    }
    if (auto* l = _label.Get()) _tmpLabel = l->text();
    if (!_labelText.empty()) _tmpLabel = _labelText;
    StateUpdate();
}

// DISABLED does not overwrite _state, so a call made once the button is interactable again brings
// the remembered look back. A missing _button counts as not interactable.
void HButton::StateUpdate() { ChangeState(Interactable() ? _state : ButtonState::DISABLED, false); }

// In message mode the usable looks stay grey. Otherwise the caption is written without style tags,
// so a style given to SetLabel lasts until the next state change and has to be set again after it.
void HButton::CaptionStyle(bool showBlik) {
    if (_isShowMessage) {
        SetGray(1);
        SetLabel(_tmpLabel, HFontStyle::GRAY);
    } else {
        SetGray(0);
        SetLabel(_tmpLabel);
    }
    if (auto* b = _blik.Get()) b->SetActive(showBlik);
}

void HButton::ChangeState(ButtonState state, bool isDisableInteractable) {
    Engine::Image* target = _targetImage.Get();
    switch (state) {
        case ButtonState::NORMAL:
            if (target && !_normal.empty()) target->SetSprite(_normal);
            CaptionStyle(true);
            if (_reflectedStyle && _reflected) StartShine();
            GlowOff();
            _state = ButtonState::NORMAL;
            SetInteractable(true);
            break;
        case ButtonState::PRESSED:
            // The normal sprite goes on first as a fallback: with no _pressed sprite the button
            // would otherwise keep the one it had, such as the disabled one.
            if (target && !_normal.empty()) target->SetSprite(_normal);
            if (target && !_pressed.empty()) target->SetSprite(_pressed);
            CaptionStyle(false);
            GlowOff();
            _state = ButtonState::PRESSED;
            SetInteractable(true);
            break;
        case ButtonState::SELECTED:
            if (target && !_normal.empty()) target->SetSprite(_normal);
            CaptionStyle(true);
            // Compared before _state is overwritten, so selecting a selected button keeps the
            // running fade instead of starting a second one.
            if (_glow && _state != ButtonState::SELECTED) StartGlow();
            _state = ButtonState::SELECTED;
            SetInteractable(true);
            break;
        case ButtonState::DISABLED:
            if (target && !_disabled.empty()) target->SetSprite(_disabled);
            SetGray(1);
            SetLabel(_tmpLabel, HFontStyle::GRAY);
            if (auto* b = _blik.Get()) b->SetActive(false);
            GlowOff();
            // True keeps the grey button tappable, so a tap can still lead to the message bubble.
            SetInteractable(isDisableInteractable);
            break;
    }
}

void HButton::SetAvailable(Engine::Button* button, bool on) {
    if (!button) return;
    if (auto* look = button->gameObject().GetComponent<HButton>())
        look->ChangeState(on ? ButtonState::NORMAL : ButtonState::DISABLED);
    button->SetInteractable(on);
}

void HButton::SetLabel(const std::string& text) {
    _tmpLabel = text;
    if (auto* l = _label.Get()) l->SetText(text);
}

void HButton::SetLabel(const std::string& text, HFontStyle style) {
    // The text is kept without the tags added below, so restyling does not nest one set of them in
    // another.
    _tmpLabel = text;
    if (auto* l = _label.Get()) l->SetText(StyledCaption(text, style, _isBottomPanel));
}

void HButton::UpdateLabel() {
    auto* l = _label.Get();
    if (!l) return;
    std::string text = l->text();
    l->SetText("");
    StartCoroutine(RelayoutLabel(std::move(text)));
}

// Takes the text by value: the coroutine resumes after its caller has returned, when a reference
// could dangle.
Engine::Routine HButton::RelayoutLabel(std::string text) {
    co_await Engine::WaitForSeconds{0.001f};
    if (auto* l = _label.Get()) l->SetText(text);
}

void HButton::Price(bool show) {
    if (auto* p = _price.Get()) p->gameObject().SetActive(show);
}

void HButton::SetPrice(const std::string& text) {
    if (auto* p = _price.Get()) p->SetText(text);
}

void HButton::SetShowMessage(const std::string& text) {
    // The usable looks draw the disabled sprite from the next ChangeState on; _pressed, if set,
    // still covers it while PRESSED.
    _normal = _disabled;
    SetLabel(_tmpLabel, HFontStyle::GRAY);
    if (auto* m = _message.Get()) {
        m->SetText(text);
        m->gameObject().SetActive(true);
    }
    _isShowMessage = true;
}

// Restores from _normalD, which the owner has to have filled, and redraws nothing itself: sprite
// and caption change at the next ChangeState.
void HButton::TurnOffMessage() {
    _isShowMessage = false;
    _normal = _normalD;
}

void HButton::ShowMessage() {
    if (!_isShowMessage) return;
    if (auto* m = _message.Get())
        if (auto* a = m->Animator()) a->Play("Show");
}

void HButton::StartShine() {
    // One sequence is made and then kept; PRESSED and DISABLED hide the shine through _blik
    // without stopping the loop.
    if (_sequenceReflection || !_reflected) return;
    auto& shine = _reflected->transform();
    // The sweep ends 110 past the target's width: a width of 100 gives x = 210. With the 1 s pause
    // a round takes 2.15 s.
    const Engine::Vector3 to{_rectWidth + 110, _rectReflect.y, shine.localPosition().z};
    _sequenceReflection = Engine::Tweens::MakeSequence();
    _sequenceReflection->AppendInterval(1.f).Append(Engine::Tweens::LocalMove(shine, to, 1.15f));
    _sequenceReflection->SetLoops(-1, Engine::LoopType::Restart);
    _sequenceReflection->SetTarget(this, LifeCellOf());
}

void HButton::StartGlow() {
    auto* glow = _glow.Get();
    if (!glow) return;
    _glowSequence = Engine::UITweens::Fade(*glow, 1.f, 0.48f);
    _glowSequence->SetEase(Ease::Linear).SetLoops(-1, Engine::LoopType::Yoyo).SetAutoKill(false);
}

void HButton::GlowOff() {
    auto* glow = _glow.Get();
    if (!glow) return;
    // Killed before the alpha is cleared, or the fade would write its own alpha again on its next
    // step.
    Engine::Tweens::Kill(glow);
    glow->SetColor(glow->color().WithAlpha(0));
}

Engine::Transform& HButton::Animated() {
    if (_isBottomPanel)
        if (auto* g = _group.Get()) return g->transform();
    return transform();
}

void HButton::Settle() {
    ChangeState(Interactable() ? ButtonState::NORMAL : ButtonState::DISABLED, false);
    ShowMessage();
}

void HButton::OnPointerClick(Engine::PointerEventData& /*e*/) {
    if (_pressedAnimationType != PressedAnimationType::CLICK || !Interactable()) return;
    if (_state == ButtonState::NORMAL && _useOnlyIfSelected) return;
    ChangeState(ButtonState::PRESSED);
    using Engine::Tweens::LocalMoveY;
    using Engine::Tweens::Scale;
    _sequence = Engine::Tweens::MakeSequence();
    if (_isBottomPanel && _group) {
        auto& g = _group->transform();
        _sequence->Append(OutQuart(Scale(g, 0.7f, 0.05f))).Append(OutQuart(LocalMoveY(g, -8.f, 0.05f)));
    } else {
        // 0.28 s in and 0.17 s back, so Settle runs after 0.45 s. The bottom panel branch takes
        // 0.1 s and leaves the group pressed in.
        _sequence->Append(OutQuart(Scale(transform(), 0.8f, 0.28f))).Append(OutQuart(Scale(transform(), 1.f, 0.17f)));
    }
    _sequence->SetTarget(this, LifeCellOf());
    _sequence->OnComplete([this] { Settle(); });
}

void HButton::OnPointerDown(Engine::PointerEventData& /*e*/) {
    if (_pressedAnimationType != PressedAnimationType::HOVER || !Interactable()) return;
    if (_state == ButtonState::NORMAL && _useOnlyIfSelected) return;
    ChangeState(ButtonState::PRESSED);
    if (_isBottomPanel && _group) {
        auto& g = _group->transform();
        OutQuart(Engine::Tweens::Scale(g, 0.73f, 0.025f));
        OutQuart(Engine::Tweens::LocalMoveY(g, -8.f, 0.025f));
    } else {
        OutQuart(Engine::Tweens::Scale(transform(), 0.8f, 0.28f));
    }
}

void HButton::OnPointerUp(Engine::PointerEventData& /*e*/) {
    if (_pressedAnimationType != PressedAnimationType::HOVER) return;
    if (!Interactable() || _state != ButtonState::PRESSED) return;
    Engine::Transform& t = Animated();
    // A quick tap ends before the 0.28 s press-in is over; left alive, that tween would pull the
    // scale against the return.
    Engine::Tweens::Kill(&t);
    using Engine::Tweens::LocalMoveY;
    using Engine::Tweens::Scale;
    _sequenceHoverUp = Engine::Tweens::MakeSequence();
    if (_isBottomPanel && _group) {
        _sequenceHoverUp->Append(OutQuart(Scale(t, 1.f, 0.f))).Join(OutQuart(LocalMoveY(t, 0.f, 0.f)));
    } else {
        _sequenceHoverUp->Append(OutQuart(Scale(t, 1.f, 0.17f)));
    }
    _sequenceHoverUp->SetTarget(this, LifeCellOf());
    _sequenceHoverUp->OnComplete([this] { Settle(); });
}
