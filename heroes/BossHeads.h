#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <any>
#include <functional>
#include <vector>

class HeadInListView;
class HeadsList;
namespace Engine {
class CanvasGroup;
class GameObject;
}  // namespace Engine

// The boss fight's row of hero heads on the level screen, one per level
// scene (published as `instance`). It answers the camera scaler's boss
// hooks: a boss head per fighter with its special-attack cooldown, the
// charge a head tap spends, the hero's class and the count of heroes sent.
class BossHeads : public Engine::Component {
public:
    static inline Engine::Ref<BossHeads> instance;

    Engine::Ref<HeadsList> _heads;
    Engine::Ref<Engine::CanvasGroup> _group;

    // The row (hidden until it has heads) under the interface root.
    static BossHeads* Build(Engine::GameObject& uiRoot);
    // Fills the camera scaler's boss hooks; they act on the live instance.
    static void Connect();

    // A cooling head per fighter, in their order. Without restart a hero who
    // already has a head keeps it, and its cooldown runs on.
    void Show(const std::vector<Engine::GameObject*>& fighters, std::function<void(Engine::GameObject&)> onTap,
              bool restart = true);
    // Restarts the hero's charged head; false without a head or a charge.
    bool UseCharged(const Engine::GameObject& hero);
    HeadInListView* HeadOf(const Engine::GameObject& hero) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnBottomPanel(const std::any& shown);
};
