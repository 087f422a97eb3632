#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/Widget.h"

#include <vector>

class HeroView;
class ObstacleSpawner;
class ObstacleView;

// The obstacle window, opened by a tap on an obstacle with [its name plate
// or nothing, its ObstacleView]: the player picks one to three free heroes,
// sees the clearing time for that many and sends them, or for 15 gems sends
// them with the clearing finished at once.
class HWRiver : public Widget {
public:
    static constexpr int kSpeedPrice = 15;

    Engine::Ref<Engine::Button> _btnClose, _btnGo, _btnBuySpeed, _btnLeft, _btnRight;
    Engine::Ref<Engine::TextLabel> _timer, _labelHeroesCounter;
    // Shown when the gems are short and the scene has no shop.
    Engine::Ref<Engine::TextLabel> _refused;

    void Awake() override;
    void Init(const ObjectArrayPtr& param) override;
    using Widget::Show;
    void Show() override;
    void Hide() override;

    // Free heroes in field order: active, in no other target's team, not walking home.
    std::vector<HeroView*> GetActive() const;
    void UpdateUI();
    void OnLeft();
    void OnRight();
    void OnGo();
    void OnBuySpeed();
    void Close();
    // The completion of a crossing from the window's side; nothing calls it.
    void OnTimerEnd();

    int HeroCount() const { return _heroCount; }
    ObstacleView* Shown() const { return _ov.Get(); }

private:
    ObstacleSpawner* Spawner() const;
    static void SendHud(bool show);
    Engine::Ref<ObstacleView> _ov;
    int _heroCount = 3;
    bool _closing = false;
};
