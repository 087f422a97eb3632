/*
 * Links one saved hero to its view on the field. The saved record, found by roster index, is the
 * source of level, experience and equipment; the view receives totals made of a class part, a
 * level part and an item part. Events from the class parameters recompute one total, while
 * experience from the view goes through GainExp into the record and refreshes level and totals
 * only on a level gain. The subscriptions last from the constructor to Dispose.
 */
#include "heroes/HeroController.h"

#include "heroes/ClassParams.h"
#include "heroes/HeroView.h"
#include "heroes/LevelUpData.h"
#include "items/ItemBonusProvider.h"
#include "kit/SaturatingInt.h"
#include "shell/GameData.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Adds in 64 bits, so 2,000,000,000 + 2,000,000,000 reaches SaturateToInt as 4,000,000,000 instead
// of overflowing an int on the way.
int Sum(std::initializer_list<int> parts) {
    std::int64_t total = 0;
    for (int p : parts) total += p;
    return WickerTools::SaturateToInt(total);
}

}  // namespace

HeroController::HeroController(HeroView& heroView, std::shared_ptr<ClassParams> classParams, int rosterIndex,
                               const ItemBonusProvider* itemBonusProvider)
    : _itemBonusProvider(itemBonusProvider),
      _rosterIndex(rosterIndex),
      _heroView(&heroView),
      _classParams(std::move(classParams)) {
    HeroData* data = GetHeroData();
    heroView.UnitName = data ? data->name : std::string();
    heroView.Index = rosterIndex;
    heroView.Exp += Engine::Delegate<int>(this, &HeroController::GainExp);
    // An empty parameter set stands in for a missing one, which lets the other methods use
    // _classParams without a null check.
    if (!_classParams) _classParams = std::make_shared<ClassParams>(std::vector<BaseLevelParam>{});
    _classParams->OnHpChanged += Engine::Delegate<int>(this, &HeroController::SetHpWithBonus);
    _classParams->OnDmgChanged += Engine::Delegate<int>(this, &HeroController::SetDmgWithBonus);
    SetHpWithBonus(_classParams->Class_Hp());
    // Comes after SetHpWithBonus so that the hero starts with the full total, bonuses included.
    heroView.SetCurrentHp(heroView.MaxHp());
    SetDmgWithBonus(_classParams->Class_Dmg());
    heroView.SetLevel(Lvl() + 1);
}

HeroController::~HeroController() { Dispose(); }

// The pointer leads into the saver's vector and goes stale if that vector reallocates. Fetch it
// again for each use, as the methods here do, and expect null for a missing saver or an index out
// of range.
HeroData* HeroController::GetHeroData() const {
    Saver* saver = Game::Data::saver;
    if (!saver || _rosterIndex < 0 || _rosterIndex >= static_cast<int>(saver->heroes.size())) return nullptr;
    return &saver->heroes[static_cast<size_t>(_rosterIndex)];
}

int HeroController::Xp() const {
    const HeroData* data = GetHeroData();
    return data ? data->xp : 0;
}

int HeroController::Lvl() const {
    const HeroData* data = GetHeroData();
    return data ? data->level : 0;
}

// Gives the experience needed to leave the current level, the same table row AddExp compares with,
// not a sum over past levels. A level outside the table gives 0.
int HeroController::TotalXp() const {
    const std::vector<int>& exp = LevelUpData::Exp();
    const int level = Lvl();
    return level >= 0 && level < static_cast<int>(exp.size()) ? exp[static_cast<size_t>(level)] : 0;
}

// Armor counts in full, while the amulet adds only its Armor bonus; GetInvDmgBonus splits weapon
// and amulet the same way.
int HeroController::GetInvHpBonus() const {
    const HeroData* data = GetHeroData();
    if (!data || !_itemBonusProvider) return 0;
    return Sum(
        {_itemBonusProvider->GetValue(data->armor), _itemBonusProvider->GetValue(data->amulet, HeroBonusType::Armor)});
}

int HeroController::GetInvDmgBonus() const {
    const HeroData* data = GetHeroData();
    if (!data || !_itemBonusProvider) return 0;
    return Sum({_itemBonusProvider->GetValue(data->weapon),
                _itemBonusProvider->GetValue(data->amulet, HeroBonusType::Weapon)});
}

// classHp is the whole class part, not a change to it. The level and item parts are looked up anew
// on each call, so repeated calls do not pile up bonuses.
void HeroController::SetHpWithBonus(int classHp) {
    if (HeroView* view = _heroView.Get()) view->SetHp(Sum({classHp, _classParams->GetLevelHp(Lvl()), GetInvHpBonus()}));
}

void HeroController::SetDmgWithBonus(int classDmg) {
    if (HeroView* view = _heroView.Get())
        view->SetDmg(Sum({classDmg, _classParams->GetLevelAttack(Lvl()), GetInvDmgBonus()}));
}

void HeroController::UpdateParams() {
    SetHpWithBonus(_classParams->Class_Hp());
    SetDmgWithBonus(_classParams->Class_Dmg());
}

void HeroController::GainExp(int exp) {
    // AddExp raises the level in the record first; the calls below read it from there. A false
    // result can still mean that experience was stored.
    if (!AddExp(exp)) return;
    if (HeroView* view = _heroView.Get()) view->SetLevel(Lvl() + 1);
    UpdateParams();
}

// Stops when the next level's need is 0 or less (an authoring fault that
// would otherwise loop for ever); at the top level experience is consumed
// without a level gain.
bool HeroController::AddExp(int exp) {
    HeroData* data = GetHeroData();
    if (!data) return false;
    data->xp = Sum({data->xp, exp});
    bool gained = false;
    const std::vector<int>& table = LevelUpData::Exp();
    const int rows = static_cast<int>(table.size());
    while (data->level >= 0 && data->level < rows) {
        const int need = table[static_cast<size_t>(data->level)];
        if (need <= 0 || data->xp < need) break;
        // The surplus carries over, so one gain can cross several levels. With needs of 10, 20 and
        // 40, a level 0 hero with 5 experience who gains 30 goes 35, 25, 5 and ends at level 2.
        data->xp -= need;
        if (data->level < rows - 1) {
            ++data->level;
            gained = true;
        }
    }
    return gained;
}

void HeroController::Dispose() {
    // The destructor calls this too, so an earlier explicit call must not unsubscribe twice.
    if (disposed_) return;
    disposed_ = true;
    // The class parameters are shared and may outlive this controller, so a handler left behind
    // would call into a destroyed object.
    _classParams->OnHpChanged -= Engine::Delegate<int>(this, &HeroController::SetHpWithBonus);
    _classParams->OnDmgChanged -= Engine::Delegate<int>(this, &HeroController::SetDmgWithBonus);
    if (HeroView* view = _heroView.Get()) view->Exp -= Engine::Delegate<int>(this, &HeroController::GainExp);
}
