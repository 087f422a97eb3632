/*
 * Shows a team slot's hit points and level in widgets that may each be missing, in which case that
 * part is skipped.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <string>

// The status of one fight-team slot: hit-point fill and level.
class HeroPositionView : public Engine::Component {
public:
    Engine::Ref<Engine::Image> _hp, _exp;
    Engine::Ref<Engine::TextLabel> _lvl;
    Engine::Ref<Engine::GameObject> _go;

    void Init(float hp, float /*exp*/, int lvl) {
        // Saved levels start at 0, so a new hero reads "Lvl.1".
        if (Engine::TextLabel* label = _lvl.Get()) label->SetText("Lvl." + std::to_string(lvl + 1));
        if (Engine::Image* fill = _hp.Get()) fill->SetFillAmount(hp);
        // This local hides the unnamed parameter's role: the experience image is switched off
        // whatever value is passed.
        if (Engine::Image* exp = _exp.Get()) exp->SetEnabled(false);
    }
    void SetActive(bool on) {
        if (Engine::GameObject* go = _go.Get()) go->SetActive(on);
    }
};
