/*
 * Maps each event number to one of the hub's static event objects through a fixed table of 50
 * rows. The two lookups check the range and read one column each, and the first two Send overloads
 * turn a null result into an exception carrying the number. A send of the wrong kind therefore
 * fails just like a reserved or out-of-range one. The table holds pointers to the public event
 * members, so subscribing on a member and sending by number reach the same object.
 */
#include "shell/Dispatcher.h"

namespace {

// Value -> event of each kind; one of the two is set for every live value.
struct Slot {
    // A reserved row has both pointers null, so both lookups report it as absent.
    Dispatcher::NoArg* none;
    Dispatcher::OneArg* one;
};

const Slot* Slots() {
    using D = Dispatcher;
    // The row position is the event number, so inserting or removing a row in the middle would
    // redirect every later value. The size 50 is repeated in both lookups and in ClearAll and must
    // change with it; a list that is too short still compiles and leaves null rows at the end.
    static const Slot slots[50] = {
        {nullptr, &D::OnAccrualBonus},               // 0
        {nullptr, &D::OnRepealBonus},                // 1
        {nullptr, &D::OnPurchaseShop},               // 2
        {nullptr, nullptr},                          // 3
        {nullptr, &D::OnShowInfoItemShop},           // 4
        {nullptr, nullptr},                          // 5
        {nullptr, nullptr},                          // 6
        {&D::OnVictoryDefeat, nullptr},              // 7
        {&D::OnAdsPlayed, nullptr},                  // 8
        {&D::OnActivatedBonusGameSpeed, nullptr},    // 9
        {nullptr, &D::OnPlaySimpleVFX},              // 10
        {nullptr, &D::OnWindowsBonusClose},          // 11
        {&D::OnPanelWheelOfFortuneOpen, nullptr},    // 12
        {&D::OnPanelWheelOfFortuneClose, nullptr},   // 13
        {nullptr, &D::OnLevelInfoOtherGroupHide},    // 14
        {nullptr, nullptr},                          // 15
        {nullptr, nullptr},                          // 16
        {nullptr, &D::OnPauseMenu},                  // 17
        {nullptr, &D::OnVfxCurrency},                // 18
        {nullptr, &D::OnRightPanelShowHide},         // 19
        {nullptr, &D::OnLeftPanelShowHide},          // 20
        {nullptr, &D::OnOffersPanelShowHide},        // 21
        {nullptr, &D::OnBottomPanelShowHide},        // 22
        {nullptr, &D::OnShowStart},                  // 23
        {&D::OnItemEquiped, nullptr},                // 24
        {&D::OnItemEquipedTutorCompleted, nullptr},  // 25
        {nullptr, &D::OnCanEquiped},                 // 26
        {nullptr, &D::OnCanUpgrade},                 // 27
        {&D::OnClickItems, nullptr},                 // 28
        {&D::OnClickItemsDaily, nullptr},            // 29
        {&D::OnClickItemsPotion, nullptr},           // 30
        {nullptr, nullptr},                          // 31
        {nullptr, &D::OnChanceUp},                   // 32
        {nullptr, &D::OnChanceDown},                 // 33
        {nullptr, &D::OnAdsBonus},                   // 34
        {&D::OnAlignmentUpdateShop, nullptr},        // 35
        {&D::OnEquipPotion, nullptr},                // 36
        {&D::OnPlay, nullptr},                       // 37
        {&D::OnUpdateCards, nullptr},                // 38
        {nullptr, nullptr},                          // 39
        {&D::OnHeroesLose, nullptr},                 // 40
        {nullptr, nullptr},                          // 41
        {nullptr, &D::OnTutorPotion},                // 42
        {nullptr, &D::OnAddTicketCurrency},          // 43
        {&D::OnOpeningNextZone, nullptr},            // 44
        {nullptr, nullptr},                          // 45
        {nullptr, nullptr},                          // 46
        {nullptr, &D::OnUpgradeBuilding},            // 47
        {nullptr, &D::OnPlayAnimationBuilding},      // 48
        {nullptr, &D::OnBuyBoost},                   // 49
    };
    return slots;
}

}  // namespace

// The base class is initialised first, so the message copies paramName before the move into
// paramName_ empties it.
ArgumentOutOfRangeException::ArgumentOutOfRangeException(std::string paramName, int actualValue)
    : std::out_of_range("Specified argument was out of the range of valid values. (Parameter '" + paramName +
                        "')\nActual value was " + std::to_string(actualValue) + "."),
      paramName_(std::move(paramName)),
      actualValue_(actualValue) {}

Dispatcher::NoArg* Dispatcher::NoArgEvent(HEvent e) {
    int v = static_cast<int>(e);
    // An enum value can be cast from an arbitrary int, so the range is checked before indexing: 50
    // gives nullptr, not a read past the last row.
    return v >= 0 && v < 50 ? Slots()[v].none : nullptr;
}

Dispatcher::OneArg* Dispatcher::OneArgEvent(HEvent e) {
    int v = static_cast<int>(e);
    return v >= 0 && v < 50 ? Slots()[v].one : nullptr;
}

void Dispatcher::ClearAll() {
    for (int v = 0; v < 50; ++v) {
        if (Slots()[v].none) Slots()[v].none->Clear();
        if (Slots()[v].one) Slots()[v].one->Clear();
    }
}

void Dispatcher::Send(HEvent e) {
    NoArg* ev = NoArgEvent(e);
    // For value 17 only the one-argument pointer is set, so this overload throws with 17 before a
    // subscriber runs.
    if (!ev) throw ArgumentOutOfRangeException("e", static_cast<int>(e));
    ev->Invoke();
}

void Dispatcher::Send(HEvent e, const std::any& arg) {
    OneArg* ev = OneArgEvent(e);
    if (!ev) throw ArgumentOutOfRangeException("e", static_cast<int>(e));
    ev->Invoke(arg);
}

// The explicit std::any selects the overload above; passing the pointer itself would pick this one
// again and recurse without end.
void Dispatcher::Send(HEvent e, ObjectArrayPtr args) { Send(e, std::any(std::move(args))); }

const ObjectArray* Dispatcher::AsArray(const std::any& arg) {
    // The pointer form of any_cast gives nullptr on a type mismatch instead of throwing. The type
    // must match exactly: an ObjectArray held by value is not recognised. The result is borrowed
    // and lives only as long as some shared_ptr keeps the array.
    if (auto* p = std::any_cast<ObjectArrayPtr>(&arg)) return p->get();
    return nullptr;
}
