#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/TextLabel.h"

#include <string>

// The bubble of a button that explains why it cannot be used yet; its
// animator's state "Show" pops it: the bubble's `_content`, when set, is
// shown only while that state plays.
class HButtonMessage : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::TextLabel> _message;
    Engine::Ref<Engine::GameObject> _content;

    Engine::Animator* Animator() const { return _animator.Get(); }
    void SetText(const std::string& text) {
        if (auto* m = _message.Get()) m->SetText(text);
    }
    void LateUpdate() override {
        const Engine::Animator* animator = _animator.Get();
        if (Engine::GameObject* content = _content.Get()) content->SetActive(animator && animator->IsInState("Show"));
    }
};
