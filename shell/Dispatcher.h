#pragma once

#include "platform/core/Event.h"
#include "shell/HEvent.h"

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Positional arguments that travel as one hub argument; handlers read them by index.
using ObjectArray = std::vector<std::any>;
using ObjectArrayPtr = std::shared_ptr<ObjectArray>;

// Raised for a send of the wrong kind, a reserved value or a value out of range.
class ArgumentOutOfRangeException : public std::out_of_range {
public:
    ArgumentOutOfRangeException(std::string paramName, int actualValue);
    const std::string& ParamName() const { return paramName_; }
    int ActualValue() const { return actualValue_; }

private:
    std::string paramName_;
    int actualValue_;
};

// The game's static event hub: one event per HEvent value, each without an
// argument or with one object argument (fixed per event). Subscribers add and
// remove the same delegate; sends call subscribers in subscription order,
// synchronously.
class Dispatcher {
public:
    using NoArg = Engine::Event<>;
    using OneArg = Engine::Event<const std::any&>;
    using NoArgHandler = Engine::Delegate<>;
    using OneArgHandler = Engine::Delegate<const std::any&>;

    Dispatcher() = delete;

    static void Send(HEvent e);
    static void Send(HEvent e, const std::any& arg);
    // The array itself is the one argument (held as ObjectArrayPtr in the any).
    static void Send(HEvent e, ObjectArrayPtr args);

    // Reads a hub argument sent as an object array; nullptr when it is not one.
    static const ObjectArray* AsArray(const std::any& arg);

    // The event behind a value, or nullptr when the value has none of that kind.
    static NoArg* NoArgEvent(HEvent e);
    static OneArg* OneArgEvent(HEvent e);
    // Drops every subscriber of every event.
    static void ClearAll();

    static inline OneArg OnAccrualBonus;
    static inline OneArg OnRepealBonus;
    static inline OneArg OnPurchaseShop;
    static inline OneArg OnShowInfoItemShop;
    static inline NoArg OnVictoryDefeat;
    static inline NoArg OnAdsPlayed;
    static inline NoArg OnActivatedBonusGameSpeed;
    static inline OneArg OnPlaySimpleVFX;
    static inline OneArg OnWindowsBonusClose;
    static inline NoArg OnPanelWheelOfFortuneOpen;
    static inline NoArg OnPanelWheelOfFortuneClose;
    static inline OneArg OnLevelInfoOtherGroupHide;
    static inline OneArg OnPauseMenu;
    static inline OneArg OnVfxCurrency;
    static inline OneArg OnRightPanelShowHide;
    static inline OneArg OnLeftPanelShowHide;
    static inline OneArg OnOffersPanelShowHide;
    static inline OneArg OnBottomPanelShowHide;
    static inline OneArg OnShowStart;
    static inline NoArg OnItemEquiped;
    static inline NoArg OnItemEquipedTutorCompleted;
    static inline OneArg OnCanEquiped;
    static inline OneArg OnCanUpgrade;
    static inline NoArg OnClickItems;
    static inline NoArg OnClickItemsDaily;
    static inline NoArg OnClickItemsPotion;
    static inline OneArg OnChanceUp;
    static inline OneArg OnChanceDown;
    static inline OneArg OnAdsBonus;
    static inline NoArg OnAlignmentUpdateShop;
    static inline NoArg OnEquipPotion;
    static inline NoArg OnPlay;
    static inline NoArg OnUpdateCards;
    static inline NoArg OnHeroesLose;
    static inline OneArg OnTutorPotion;
    static inline OneArg OnAddTicketCurrency;
    static inline NoArg OnOpeningNextZone;
    static inline OneArg OnUpgradeBuilding;
    static inline OneArg OnPlayAnimationBuilding;
    static inline OneArg OnBuyBoost;
};
