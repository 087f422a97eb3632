#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string>
#include <vector>

namespace Engine {
class Collider2D;
}
class DamageTaker;
class TaxView;

// The heal home beside the castle: a hurt hero that walks into its trigger
// area hides in a free home and regains its hit points in ticks of
// 0.5 / HpHealMult scaled seconds (the stay lasts (1 - hp/max) / 0.05 s of
// heal time), then walks out at full health and patrols again. A hurt hero
// that finds every home taken stays outside; the next home to free takes the
// first of those still hurt and in the area. A tax worker tagged "Tax" pays
// its coins in here (with the tax office's share and skin) and rests hidden
// for 3 s before it patrols again.
class HealHome : public Engine::Component {
public:
    static inline Engine::Ref<HealHome> instance;
    static inline float HpHealMult = 1;

    std::vector<Engine::Ref<Engine::GameObject>> homes;
    std::vector<std::string> heads;
    std::vector<Engine::Ref<Engine::GameObject>> go;
    std::vector<bool> _homesInUse;
    // Hurt heroes turned away while every home was in use, in arrival order.
    std::vector<Engine::Ref<Engine::GameObject>> waiting;

    // The stay of a hero at hp of max, in heal seconds, and its heal per tick.
    static float Delay(int hp, int max);
    static int PerTick(int hp, int max, float delay);
    // The coins a worker carrying `coins` pays in.
    static int TaxPayIn(int coins);

    // Builds a heal home of `count` homes with its trigger area centred at `at`.
    static HealHome* Create(Engine::Vector3 at, int count);

    // Sends the latest hero inside out at once: at the gathering point, healed.
    void Revive();
    int FindFreeHome() const;
    // Shows a healed hero again with its patrol target cleared; it patrols
    // again at once, or (`onlyWhenInited`) once its AI has started.
    static void Release(Engine::GameObject& hero, bool onlyWhenInited);

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    void TakeIn(Engine::GameObject& hero);
    void TakeInWaiting();
    void PayIn(TaxView& worker);
    Engine::Routine Rest(Engine::Ref<Engine::GameObject> worker);
    Engine::Routine Heal(Engine::Ref<Engine::GameObject> hero, int k, float delay);
};
