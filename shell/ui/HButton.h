#pragma once

#include "platform/anim/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/HButtonMessage.h"

#include <memory>
#include <string>

enum class ButtonState { NORMAL = 0, PRESSED = 1, SELECTED = 2, DISABLED = 3 };
enum class PressedAnimationType { CLICK = 0, HOVER = 1 };
enum class HFontStyle { WHITE = 0, YELLOW = 1, BLUE = 2, GREEN = 3, GRAY = 4 };

// The game's button: wraps an engine button with four looks (NORMAL,
// PRESSED, SELECTED, DISABLED), a press animation (on release for CLICK, on
// touch-down and up for HOVER), a looping shine while NORMAL, a looping glow
// while SELECTED, a caption in the game's font styles, an optional price and
// an optional message bubble. The stored state changes only to NORMAL,
// PRESSED or SELECTED; DISABLED is a look (and the interactable flag).
class HButton : public Engine::Component,
                public Engine::IPointerClickHandler,
                public Engine::IPointerDownHandler,
                public Engine::IPointerUpHandler {
public:
    Engine::Ref<Engine::Button> _button;
    PressedAnimationType _pressedAnimationType = PressedAnimationType::CLICK;
    Engine::Ref<Engine::Image> _targetImage;
    Engine::Sprite _normal;
    Engine::Sprite _normalD;
    Engine::Sprite _disabled;
    Engine::Sprite _pressed;
    std::shared_ptr<Engine::Material> _iconMaterial;
    Engine::Ref<Engine::Image> _glow;
    Engine::Ref<Engine::Image> _reflected;
    Engine::Ref<Engine::TextLabel> _label;
    std::string _labelText;
    Engine::Ref<Engine::TextLabel> _price;
    bool _useOnlyIfSelected = false;
    bool _reflectedStyle = false;
    bool _isBottomPanel = false;
    Engine::Ref<Engine::RectTransform> _group;
    float _reflectedInterval = 1;
    Engine::Ref<HButtonMessage> _message;

    void ChangeState(ButtonState state, bool isDisableInteractable = false);
    void StateUpdate();
    ButtonState State() const { return _state; }
    bool IsSelected() const { return _useOnlyIfSelected && _state == ButtonState::SELECTED; }
    void Selected() { ChangeState(ButtonState::SELECTED, false); }

    void SetLabel(const std::string& text);
    void SetLabel(const std::string& text, HFontStyle style);
    void UpdateLabel();
    void Price(bool show);
    void SetPrice(const std::string& text);
    void SetSpriteNormal(const Engine::Sprite& sprite) { _normal = sprite; }
    void SetShowMessage(const std::string& text);
    void TurnOffMessage();
    void ShowMessage();

    // An engine button's interactable flag with the NORMAL or DISABLED look of
    // its HButton, when it has one; a caption is the owner's to write after.
    static void SetAvailable(Engine::Button* button, bool on);

    // The caption text in the game's font: font and colour tags around it.
    static std::string StyledCaption(const std::string& text, HFontStyle style, bool bottomPanel);

    void Awake() override;
    void OnPointerClick(Engine::PointerEventData& e) override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;

    // The running animations, for tests and owners.
    const Engine::SequencePtr& PressSequence() const { return _sequence; }
    const Engine::SequencePtr& ShineSequence() const { return _sequenceReflection; }
    const Engine::TweenPtr& GlowTween() const { return _glowSequence; }

private:
    bool Interactable() const { return _button && _button->interactable(); }
    void SetInteractable(bool on) {
        if (auto* b = _button.Get()) b->SetInteractable(on);
    }
    void CaptionStyle(bool showBlik);
    void SetGray(float amount) {
        if (_iconMaterial) _iconMaterial->SetFloat("_GrayscaleAmount", amount);
    }
    void StartShine();
    void StartGlow();
    void GlowOff();
    Engine::Transform& Animated();
    void Settle();
    Engine::Routine RelayoutLabel(std::string text);

    ButtonState _state = ButtonState::NORMAL;
    Engine::SequencePtr _sequence;
    Engine::SequencePtr _sequenceHoverUp;
    Engine::SequencePtr _sequenceReflection;
    std::string _tmpLabel;
    Engine::TweenPtr _glowSequence;
    float _rectWidth = 0;
    Engine::Vector2 _rectReflect{};
    Engine::Ref<Engine::GameObject> _blik;
    bool _isShowMessage = false;
};
