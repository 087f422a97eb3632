#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

#include <deque>
#include <map>
#include <string>

class TaxView;
namespace Engine {
class Collider2D;
}

// A copper, silver or gold mine on the level map. It fills its store with the
// castle's mine income every cycle (5 s of game time), up to the mine's
// capacity unless the mine boost runs; tax workers that reach its point wait
// 1.5 s, queue, and are served one a frame with up to TaxView::Capacity coins,
// then walk home to pay in. The store is not saved.
class MineView : public Engine::Component {
public:
    std::string mineType;  // "Copper", "Silver" or "Gold"
    float _startTime = 0;
    float _baseDuration = 5;
    int accumulatedCoins = 0;
    Engine::Ref<Engine::Image> fill;
    Engine::Ref<Engine::GameObject> point;  // where the workers stop
    bool _canWork = false;

    // The store of each mine by type, for the building windows.
    static inline std::map<std::string, int, std::less<>> accumulatedCoinsOut;

    float Duration() const { return _baseDuration; }
    int GenerateCoins() const;
    int CoinsSafe() const;
    std::size_t QueueLength() const { return _queue.size(); }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;

    void SetStore(int coins);

private:
    Engine::Routine Queue(Engine::Ref<TaxView> worker);
    Engine::Routine Trip(Engine::Ref<TaxView> worker);

    std::deque<Engine::Ref<TaxView>> _queue;
    // Workers between their arrival and their trip home: queued only once.
    std::vector<Engine::Ref<TaxView>> _waiting;
};
