#pragma once

#include "meta/TicketBoost.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "shell/ui/Widget.h"

#include <optional>
#include <vector>

class UIHandler;
namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

// The HUD panel of the boost tickets: loads them when it starts (from a test
// list when `_mock` holds one) and reveals them one after the other, leaving
// out kinds not unlocked at the saved level.
class HPBoosts : public Widget {
public:
    static constexpr float kRevealStep = 0.26f;

    std::vector<Engine::Ref<TicketBoost>> _tickets;
    std::optional<std::vector<TicketBoost::Boost>> _mock;

    void Start() override;
    void Show() override;
    using Widget::Show;

    // The panel and its three tickets on the level's interface root.
    static HPBoosts* Build(Engine::GameObject& uiRoot, ::UIHandler& host);

private:
    Engine::Routine Reveal();
};
