#pragma once

#include "castle/OfferItem.h"
#include "meta/ItemDailyBonus.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/PointerEvents.h"
#include "shell/ui/Widget.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

// The daily prizes window, opened by the daily check with [day 1-7, weeks
// completed, year, day of the year]: seven day cells (taken, today's, to
// come); once its opening animation allows taps, one tap anywhere takes
// today's prize, pays it through the reward display and stores the day. The
// taken cell's animation closes the window, which then lets the offline
// income be offered.
class HWDailyBonus : public Widget, public Engine::IPointerClickHandler {
public:
    static constexpr float kCloseLead = 0.55f;

    std::vector<Engine::Ref<ItemDailyBonus>> _items;
    std::vector<Engine::Ref<Engine::GameObject>> _groups;
    // The authored prize of each day, index 0 to 6.
    std::vector<OfferItem> ItemsIconSprite;
    int _currentDays = 0;
    int _weekCount = 0;
    bool _isClick = false;
    bool _getPrize = false;
    // The random items of days 1 and 7 from the second week on.
    std::vector<std::string> items{"Sword2", "Armor2", "Sword3", "Armor3", "Necklace1", "Necklace2"};

    void Awake() override;
    void OnDestroy() override;
    void Init(const ObjectArrayPtr& param) override;
    void Show() override;
    using Widget::Show;
    void Hide() override;
    void OnPointerClick(Engine::PointerEventData& e) override;
    // Animator events of the opening.
    void OnMessage(std::string_view name, const std::any& arg) override;
    void AnimationItemsPlay(int idGroup);
    void DelayClicked() { _isClick = true; }

    // Pays today's prize; false when the scene has no reward display.
    bool GetPrize();
    // Coins worth the share p of the castle's next level price, at least 500.
    static int GetNextLevelUp(float p);

    // The window's template; the prizes come from the table DailyPrizes.
    static void Build(Engine::GameObject& root);

private:
    void Take();
    Engine::Routine CloseAfter(float seconds);

    int _dayNumber = 1, _year = 0, _dayOfYear = 0;
    bool _closing = false;
};
