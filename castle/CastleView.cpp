/*
 * Turns the saved building levels into the bonuses, limits and incomes that the rest of the game
 * reads. Awake reads the building definitions, and Start then shows the scene's buildings, sums
 * the bonuses and registers the value formatters. Buy is the one path here that changes the saved
 * levels; it refreshes the building's objects and the sums before it tells listeners.
 * UpdateBonuses rebuilds the sums from nothing each time, while ApplyClassBonuses hands the heroes
 * only the difference from last time. Update runs the coin cycle on those sums. Many results are
 * static members, so they outlive a single scene's castle.
 */
#include "castle/CastleView.h"

#include "battle/LevelBuilder.h"
#include "castle/BuildingCastleParamValues.h"
#include "castle/BuildingForgeParamValues.h"
#include "castle/BuildingHealingTowerParamValues.h"
#include "castle/BuildingHeroValues.h"
#include "castle/BuildingMillParamValues.h"
#include "castle/BuildingMineValues.h"
#include "castle/BuildingOneParamValues.h"
#include "castle/BuildingTaxParamValues.h"
#include "castle/CastleHooks.h"
#include "castle/CoinsController.h"
#include "castle/ManaMillGenerator.h"
#include "castle/ShowDamage.h"
#include "castle/TaxView.h"
#include "castle/TaxWorkerCounter.h"
#include "heroes/ClassParams.h"
#include "heroes/HeroCounter.h"
#include "kit/SaturatingInt.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/storage/GameDataBase.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/Rounding.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr int kIncomeFactor = CastleView::kIncomeFactor;
// Levels beyond this (only damaged saves reach them) are counted as this.
constexpr int kMaxCountedLevel = 9999;

using WickerTools::SaturateToInt;

// May be null when no save is published, so callers check it or pass it to helpers that do.
Saver* Save() { return Game::Data::saver; }

// Returns the first slot of that name, while HighestLevel looks at them all; the two differ when a
// save holds a name twice. The pointer goes into savedSlots, so adding a slot may invalidate it.
const SavedSlot* FindSlot(const Saver* saver, std::string_view name) {
    if (!saver) return nullptr;
    for (const SavedSlot& s : saver->savedSlots)
        if (s.name == name) return &s;
    return nullptr;
}

// The highest level among the slots of that name; -1 when none.
int HighestLevel(const Saver* saver, std::string_view name) {
    int level = -1;
    if (saver)
        for (const SavedSlot& s : saver->savedSlots)
            if (s.name == name) level = std::max(level, s.level);
    return level;
}

bool OnField(std::string_view name) {
    return std::find(CastleView::UpgradeOnField.begin(), CastleView::UpgradeOnField.end(), name) !=
           CastleView::UpgradeOnField.end();
}

bool Rebuilt(const Saver* saver, std::string_view name) {
    return saver && std::find(saver->rebuilded.begin(), saver->rebuilded.end(), name) != saver->rebuilded.end();
}

// R(a x b / 100): the integer product turned into float, divided, rounded half to even.
int PercentOf(int percent, int base) {
    // The product is taken in 64 bits, so it cannot overflow before the division. Ties go to the
    // even number: 25 percent of 10 is 2.5 and gives 2, 25 percent of 14 is 3.5 and gives 4.
    const float product = static_cast<float>(std::int64_t{percent} * base);
    return Engine::RoundToInt32(static_cast<double>(product / 100.0f));
}

Engine::GameDataBase& ResourceTables() {
    // Loaded at the first call and kept for the rest of the run, so later scenes share the same
    // tables.
    static std::unique_ptr<Engine::GameDataBase> tables = Engine::GameDataBase::FromResources();
    return *tables;
}

}  // namespace

void CastleView::Awake() {
    // Published first, so instance() already works while the tables are being read. MineMult is
    // static and would otherwise carry over from the previous scene.
    s_instance = this;
    MineMult = 1;
    // A potion still running when the last scene unloaded ends with it.
    bonusPotionDmg = bonusPotionHp = 0;
    Engine::GameDataBase& db = dataBase ? *dataBase : ResourceTables();
    ExcelUpgradeCastles =
        UpgradeCastle::ReadAll(db.Table("BuldingsSlots"), db.Table("BuildingFormula"), db.Table("BuildingStep"));
}

void CastleView::Start() {
    // The order matters: AnimateBuilding is subscribed only after the BuildUpgrade loop, so
    // buildings already in the save appear without the build effect and only later purchases play
    // it.
    UpdateBuildCastlePopUp();
    for (const UpgradeCastle& entry : UpgradeCastles) BuildUpgrade(entry);
    ActivateTimer();
    UpdateBonuses();
    OnBuild += Engine::Delegate<Engine::GameObject*>(this, &CastleView::AnimateBuilding);
    RegisterFormatters();
    // Done last, so a boss level still gets its buildings and bonuses; what stops is the per-frame
    // coin cycle.
    if (LevelBuilder::IsBossLevel()) SetEnabled(false);
}

void CastleView::OnDestroy() {
    // Clears the pointer only if it still names this castle; a newer castle may have published
    // itself before this one is destroyed.
    if (s_instance.Get() == this) s_instance.Reset();
}

const UpgradeCastle* CastleView::Get(std::string_view name) const {
    for (const auto& def : ExcelUpgradeCastles)
        if (def->Name == name) return def.get();
    return nullptr;
}

void CastleView::RegisterFormatters() {
    struct Entry {
        const char* id;
        std::unique_ptr<IBuildingValues> (*make)(const UpgradeCastle*);
    };
    // Pairs each building id with a function that makes its formatter. The lambdas capture
    // nothing, which is what lets them be stored as plain function pointers. A new building in the
    // tables needs an entry here, or Buy refuses it once Start has run.
    const Entry entries[] = {
        {"Copper",
         [](const UpgradeCastle* d) -> std::unique_ptr<IBuildingValues> {
             return std::make_unique<BuildingMineValues>(d, "CopperIncomeSoftCurrency");
         }},
        {"Silver",
         [](const UpgradeCastle* d) -> std::unique_ptr<IBuildingValues> {
             return std::make_unique<BuildingMineValues>(d, "SilverIncomeSoftCurrency");
         }},
        {"Gold",
         [](const UpgradeCastle* d) -> std::unique_ptr<IBuildingValues> {
             return std::make_unique<BuildingMineValues>(d, "GoldIncomeSoftCurrency");
         }},
        {"HealingTower",
         [](const UpgradeCastle* d) -> std::unique_ptr<IBuildingValues> {
             return std::make_unique<BuildingHealingTowerParamValues>(d, "Healing",
                                                                      "<sprite=\"icons_building\" index=12>");
         }},
        {"SourceOfPower",
         [](const UpgradeCastle* d) -> std::unique_ptr<IBuildingValues> {
             return std::make_unique<BuildingOneParamValues>(d, "AllPower", "<sprite=\"icons_building\" index=13>");
         }},
        {"WellOfLife",
         [](const UpgradeCastle* d) -> std::unique_ptr<IBuildingValues> {
             return std::make_unique<BuildingOneParamValues>(d, "AllHP", "<sprite=\"icons_building\" index=14>");
         }},
        {"House",
         [](const UpgradeCastle* d) -> std::unique_ptr<IBuildingValues> {
             return std::make_unique<BuildingHeroValues>(d, HeroClass::Adventurer, "Adventurer", "ECD243");
         }},
        {"Barracks",
         [](const UpgradeCastle* d) -> std::unique_ptr<IBuildingValues> {
             return std::make_unique<BuildingHeroValues>(d, HeroClass::Warrior, "Warrior", "FC7251");
         }},
        {"Archer",
         [](const UpgradeCastle* d) -> std::unique_ptr<IBuildingValues> {
             return std::make_unique<BuildingHeroValues>(d, HeroClass::Archer, "Archer", "AAFF4F");
         }},
        {"Castle",
         [](const UpgradeCastle* d) -> std::unique_ptr<IBuildingValues> {
             return std::make_unique<BuildingCastleParamValues>(d);
         }},
        {"Mill",
         [](const UpgradeCastle* d) -> std::unique_ptr<IBuildingValues> {
             return std::make_unique<BuildingMillParamValues>(d);
         }},
        {"Forgery",
         [](const UpgradeCastle* d) -> std::unique_ptr<IBuildingValues> {
             return std::make_unique<BuildingForgeParamValues>(d);
         }},
        {"Tax",
         [](const UpgradeCastle* d) -> std::unique_ptr<IBuildingValues> {
             return std::make_unique<BuildingTaxParamValues>(d);
         }},
    };
    upgradeBuildingValues.clear();
    // Each listed id gets a formatter even if the tables do not define it; Get then hands the
    // maker a null definition.
    for (const Entry& e : entries) upgradeBuildingValues.insert_or_assign(e.id, e.make(Get(e.id)));
    for (const auto& def : ExcelUpgradeCastles)
        if (!upgradeBuildingValues.contains(def->Name))
            Engine::Log::Warning("Castle: building \"" + def->Name + "\" has no value formatter; it cannot be bought",
                                 Name());
    // From now on Buy also asks for a formatter; before this it checks the definition alone.
    _formattersRegistered = true;
}

bool CastleView::Buy(const std::string& name) {
    if (!Get(name) || (_formattersRegistered && !upgradeBuildingValues.contains(name))) {
        Engine::Log::Warning("Castle: \"" + name + "\" cannot be bought: no building or no value formatter of that id",
                             Name());
        return false;
    }
    Saver* saver = Save();
    if (!saver) {
        Engine::Log::Error("Castle: no save is published; \"" + name + "\" is not bought", Name());
        return false;
    }
    int level = 0;
    // A building without a slot is opened at level 0, and one with a slot goes up by one. A first
    // purchase therefore leaves level at 0, a second makes it 1.
    auto it = std::find_if(saver->savedSlots.begin(), saver->savedSlots.end(),
                           [&](const SavedSlot& s) { return s.name == name; });
    if (it != saver->savedSlots.end()) {
        it->level = SaturateToInt(std::int64_t{it->level} + 1);
        level = it->level;
    } else {
        saver->savedSlots.emplace_back(name, 0);
    }
    // Saved levels count from 0 and reported ones from 1, so opening a building is sent as "1".
    // The sum is taken in 64 bits because level may already be at the int maximum.
    AnalyticsMediatorManager::building_upgrade(name, std::to_string(std::int64_t{level} + 1));
    for (const UpgradeCastle& entry : UpgradeCastles)
        if (entry.Name == name) {
            BuildUpgrade(entry);
            break;
        }
    // Must come before the events below, so that listeners reading the sums find the new level
    // counted.
    UpdateBonuses();
    Dispatcher::Send(HEvent::ON_UPGRADE_BUILDING, std::any(name));
    // Only a building that has just reached level 0 asks for the opening animation; upgrades do
    // not.
    if (level == 0)
        Dispatcher::Send(HEvent::ON_PLAY_ANIMATION_BUILDING, std::make_shared<ObjectArray>(ObjectArray{name, true}));
    if (name == "Castle") {
        if (CastleHooks::Get().tutorClickUpgrade) CastleHooks::Get().tutorClickUpgrade();
    } else if (name == "Mill") {
        // The amount ready was reckoned last frame, at the old rate.
        if (ManaMillGenerator* mill = ManaMillGenerator::instance()) mill->GetMana();
    }
    return true;
}

// Brings one building's scene objects in line with the save. The main object is active only while
// a slot of that name stands at level 0; the additional objects build up level by level. OnBuild
// is raised for each object shown, including those of earlier levels, so going to level 2 raises
// it again for levels 0 and 1.
void CastleView::BuildUpgrade(const UpgradeCastle& entry) {
    const Saver* saver = Save();
    const SavedSlot* slot = FindSlot(saver, entry.Name);
    bool opened = false;
    if (saver)
        for (const SavedSlot& s : saver->savedSlots)
            if (s.name == entry.Name && s.level == 0) opened = true;
    if (Engine::GameObject* go = entry.Go.Get()) {
        if (opened) OnBuild(go);
        go->SetActive(opened);
    }
    // All additional objects are hidden first, so a building without a slot ends with none
    // showing.
    for (const UpgradeLevel& level : entry.Levels)
        if (Engine::GameObject* extra = level.additionalObject.Get()) extra->SetActive(false);
    if (!slot) return;
    // Level 1 shows the objects of entries 0 and 1. The index is compared as a signed number, so a
    // negative saved level shows none, and the size check stops a level beyond the authored
    // entries.
    for (size_t k = 0; k < entry.Levels.size() && static_cast<std::int64_t>(k) <= slot->level; ++k)
        if (Engine::GameObject* extra = entry.Levels[k].additionalObject.Get()) {
            extra->SetActive(true);
            OnBuild(extra);
        }
}

// Recomputes everything from the save and the definitions, so it can be called at any time and
// repeated without counting a bonus twice. Call it after any change to the slots, the rebuilt list
// or the potion percentages.
void CastleView::UpdateBonuses() {
    upgradeValues.clear();
    const Saver* saver = Save();
    const SavedSlot* castle = FindSlot(saver, "Castle");
    // A missing castle counts as level 0, so other buildings still give their level 0 bonuses.
    const int castleLevel = std::min(castle ? castle->level : 0, kMaxCountedLevel);
    bool taxMaxGiven = false;
    for (const auto& def : ExcelUpgradeCastles) {
        if (!def->upgradeLevel) continue;
        // With the castle at 2 and a building at 5, levels 0 to 2 are counted. A building without
        // a slot has level -1, so its loop does not run. The castle's own cap also bounds the loop
        // for damaged saves.
        const int last = std::min(HighestLevel(saver, def->Name), castleLevel);
        for (int i = 0; i <= last; ++i)
            for (const auto& [key, value] : def->upgradeLevel->GetAll(i)) {
                int& sum = upgradeValues[key];
                // Added in 64 bits and then limited to the int range, so large tables stop at the
                // limit instead of wrapping round.
                sum = SaturateToInt(std::int64_t{sum} + value);
                // Records that a built level names the key at all, since a sum of zero would look
                // the same as no entry. Without one the capacity falls back to 5000.
                if (key == "TaxMaxMoney") taxMaxGiven = true;
            }
    }
    // A key that no built level gives counts as zero. The result is 64-bit so that the
    // multiplications below have room before they are limited.
    auto sum = [&](std::string_view key) {
        const auto it = upgradeValues.find(key);
        return it == upgradeValues.end() ? std::int64_t{0} : std::int64_t{it->second};
    };
    // The Safe figure is the ceiling and the other the single payout, at a ratio of five to one:
    // an income sum of 3 gives 150 and 30, each times kIncomeFactor. The mines keep the same ratio
    // with 25 and 5.
    _bonusCoinsSafe = SaturateToInt(kIncomeFactor * 50 * sum("IncomeSoftCurrency"));
    _bonusCoins = SaturateToInt(kIncomeFactor * 10 * sum("IncomeSoftCurrency"));
    moneyCMine = SaturateToInt(kIncomeFactor * 5 * sum("CopperIncomeSoftCurrency"));
    moneyCMineSafe = SaturateToInt(kIncomeFactor * 25 * sum("CopperIncomeSoftCurrency"));
    moneySMine = SaturateToInt(kIncomeFactor * 5 * sum("SilverIncomeSoftCurrency"));
    moneySMineSafe = SaturateToInt(kIncomeFactor * 25 * sum("SilverIncomeSoftCurrency"));
    moneyGMine = SaturateToInt(kIncomeFactor * 5 * sum("GoldIncomeSoftCurrency"));
    moneyGMineSafe = SaturateToInt(kIncomeFactor * 25 * sum("GoldIncomeSoftCurrency"));
    bonusDmg = SaturateToInt(sum("Dmg"));
    bonusHp = SaturateToInt(sum("Hp"));
    manaMill = SaturateToInt(sum("ManaMill"));
    // The sums of these two buildings count only once the save lists them as rebuilt; having a
    // slot is not enough.
    const int allPower = Rebuilt(saver, "SourceOfPower") ? SaturateToInt(sum("AllPower")) : 0;
    const int allHp = Rebuilt(saver, "WellOfLife") ? SaturateToInt(sum("AllHP")) : 0;
    // Seven heroes are allowed before any bonus: a PeopleCount sum of 5 and 2 bonus heroes make
    // 14.
    heroLimit = SaturateToInt(sum("PeopleCount") + 7 + (saver ? saver->bonusHeroes : 0));
    if (HeroCounter::instance) HeroCounter::instance->MaxSpawns = heroLimit;
    if (TaxWorkerCounter* workers = TaxWorkerCounter::instance) workers->MaxSpawns = SaturateToInt(sum("TaxCount"));
    TaxView::Capacity = taxMaxGiven ? SaturateToInt(sum("TaxMaxMoney")) : 5000;
    // A percentage turned into a fraction, so 25 becomes 0.25; Update adds 1 to get the factor for
    // castle coins.
    TaxView::Mult = static_cast<float>(sum("TaxIncomeSoftCurrency")) / 100.0f;
    ApplyClassBonuses(allPower, allHp);
}

// ClassParams takes additions, not totals, so the last total handed over is kept per class and
// only the change is sent. If the total goes from 30 to 45, 15 is added; when it drops back to 30,
// -15 is added.
void CastleView::ApplyClassBonuses(int allPower, int allHp) {
    struct ClassEntry {
        HeroClass cls;
        const char* dmgKey;
        const char* hpKey;
        int* lastDmg;
        int* lastHp;
    };
    const ClassEntry classes[] = {{HeroClass::Adventurer, "AdventurerDmg", "AdventurerHp", &_advDmg, &_advHp},
                                  {HeroClass::Warrior, "WarriorDmg", "WarriorHp", &_warDmg, &_warHp},
                                  {HeroClass::Archer, "ArcherDmg", "ArcherHp", &_arcDmg, &_arcHp}};
    auto value = [&](const char* key) {
        const auto it = upgradeValues.find(std::string_view(key));
        return it == upgradeValues.end() ? 0 : it->second;
    };
    // A target below the last one is handed on too, so an ended boost takes effect.
    for (const ClassEntry& c : classes) {
        ClassParams* params = ParamsOf(c.cls);
        const int baseDmg = params ? params->BaseLevelDmg() : 0;
        // The two percentages are rounded apart and then added: with a base of 10, 25 percent from
        // the building and 25 from a potion give 2 + 2 = 4, not 5. The argument order of PercentOf
        // makes no difference to the product.
        const int dmg = SaturateToInt(std::int64_t{value(c.dmgKey)} + PercentOf(allPower, baseDmg) +
                                      PercentOf(baseDmg, bonusPotionDmg));
        if (dmg != *c.lastDmg) {
            if (params) params->AddDmgBonus(SaturateToInt(std::int64_t{dmg} - *c.lastDmg));
            *c.lastDmg = dmg;
        }
        const int baseHp = params ? params->BaseLevelHp() : 0;
        const int hp =
            SaturateToInt(std::int64_t{value(c.hpKey)} + PercentOf(allHp, baseHp) + PercentOf(baseHp, bonusPotionHp));
        if (hp != *c.lastHp) {
            if (params) params->AddHpBonus(SaturateToInt(std::int64_t{hp} - *c.lastHp));
            *c.lastHp = hp;
        }
    }
}

std::vector<CastleView::Offer> CastleView::GetUpgrades() const {
    std::vector<Offer> offers;
    const Saver* saver = Save();
    const SavedSlot* castle = FindSlot(saver, "Castle");
    // Buildings may be offered one level above the castle: with the castle at 2, up to level 3.
    // The castle's own next level equals this limit, so it is not held back by itself.
    const std::int64_t limit = castle ? std::int64_t{castle->level} + 1 : 1;
    // A requirement named "level" is first compared with the player's level, which is saved
    // counting from 0: a required 5 is met by a saved 4. Any other name, or a "level" not met that
    // way, needs a slot of that name at the required level or higher.
    auto met = [&](const SavedSlot& req) {
        if (req.name == "level" && saver && std::int64_t{saver->level} + 1 >= req.level) return true;
        if (saver)
            for (const SavedSlot& s : saver->savedSlots)
                if (s.name == req.name && s.level >= req.level) return true;
        return false;
    };
    for (const auto& def : ExcelUpgradeCastles) {
        if (OnField(def->Name)) continue;
        const auto blocked = std::find_if(_blockedByObjects.begin(), _blockedByObjects.end(),
                                          [&](const BlockedByObjects& b) { return b.name == def->Name; });
        std::int64_t next = 0;
        if (blocked != _blockedByObjects.end()) {
            // The first level no slot of the building has reached, once a requirement is met.
            if (!std::any_of(blocked->blockedBy.begin(), blocked->blockedBy.end(), met)) continue;
            next = std::max<std::int64_t>(0, std::int64_t{HighestLevel(saver, def->Name)} + 1);
        } else if (const SavedSlot* slot = FindSlot(saver, def->Name)) {
            next = std::max<std::int64_t>(0, std::int64_t{slot->level} + 1);
        }
        if (next <= limit) offers.emplace_back(def.get(), static_cast<int>(next));
    }
    return offers;
}

void CastleView::TryOpen() {
    // GetUpgrades returns a list of its own, so the purchases made in the loop change the save
    // without disturbing it. What a purchase newly unlocks is picked up at the next call.
    for (const Offer& offer : GetUpgrades())
        if (offer.second == 0) Buy(offer.first->Name);
}

int CastleView::GenerateCoins() const {
    const SavedSlot* castle = FindSlot(Save(), "Castle");
    if (!castle) return _bonusCoins;
    // The saved choice 0, 1 or 2 multiplies the coins by 1, 2 or 3, and values outside are pulled
    // into that range. With 100 bonus coins and choice 2 this gives 300.
    return SaturateToInt(std::int64_t{_bonusCoins} * (1 + std::clamp(castle->selected, 0, 2)));
}

int CastleView::GenerateCoinsPerMinute() const { return SaturateToInt(std::int64_t{2} * GenerateCoins()); }

// MineMult is applied on reading, so a change to it takes effect without another UpdateBonuses. An
// unknown mine type yields 0.
int CastleView::GetMoneyMine(std::string_view mineType) {
    if (mineType == "Copper") return SaturateToInt(std::int64_t{moneyCMine} * MineMult);
    if (mineType == "Silver") return SaturateToInt(std::int64_t{moneySMine} * MineMult);
    if (mineType == "Gold") return SaturateToInt(std::int64_t{moneyGMine} * MineMult);
    return 0;
}

// The ceilings leave MineMult out, so a multiplied income fills them sooner.
int CastleView::GetMoneyMineSafe(std::string_view mineType) {
    if (mineType == "Copper") return moneyCMineSafe;
    if (mineType == "Silver") return moneySMineSafe;
    if (mineType == "Gold") return moneyGMineSafe;
    return 0;
}

void CastleView::AnimateBuilding(Engine::GameObject* o) {
    // An empty template name turns the build effect off.
    if (!o || _buildingAnimPref.empty()) return;
    const Engine::Vector3 p = o->transform().position();
    Engine::Runtime::Current().Instantiate(_buildingAnimPref, {p.x, p.y - 0.8f, p.z + 0.1f});
}

// ---- the coin cycle

void CastleView::ActivateTimer() {
    // Puts the cycle back to its start. The plain fields timer, coin and coinGenerator mirror the
    // display, so the state can be read even in a scene that lacks those objects.
    if (_timer) _timer->SetActive(true);
    timer = true;
    if (_coin) _coin->SetActive(false);
    coin = false;
    _canWork = true;
    if (_coinGenerator) _coinGenerator->SetFillAmount(0);
    coinGenerator = 0;
    _startTime = 0;
}

void CastleView::Payout(int coins) {
    // The reward display normally takes the coins. Without one they are added straight to the
    // wallet, so none are lost, and the error is logged once per run, not at every payout.
    if (ShowDamage* show = ShowDamage::instance()) {
        show->AddSoft(coins);
    } else {
        static bool reported = false;
        if (!reported) {
            reported = true;
            Engine::Log::Error("Castle: no reward display in the scene; castle coins go to the wallet directly",
                               Name());
        }
        CoinsController().Add(coins);
    }
    const Saver* saver = Save();
    AnalyticsMediatorManager::CurrencyGet("Castle", coins, CurrencyType::other, saver ? saver->soft : 0, "main");
}

void CastleView::GetCoin() {
    // The payment must come before the reset, as it reads the amount that the next line clears.
    Payout(accumulatedCoins);
    accumulatedCoins = 0;
    ActivateTimer();
}

void CastleView::UpdateBuildCastlePopUp() {
    if (_buildCastlePopUp) _buildCastlePopUp->SetActive(FindSlot(Save(), "Castle") == nullptr);
}

void CastleView::BuildCastle() {
    Buy("Castle");
    UpdateBuildCastlePopUp();
}

void CastleView::Update() {
    const Saver* saver = Save();
    // The cycle stands still until the save holds at least one building.
    if (!saver || saver->savedSlots.empty()) return;
    const bool boosted = _reduceDuration != 0;
    if (_canWork) {
        _startTime += Engine::Time::DeltaTime();
        if (_fireFillMult) _fireFillMult->SetActive(boosted);
        // A cycle takes 10 seconds, or 5 while reduced. The elapsed time is kept when the boost is
        // switched on, so a cycle already 6 seconds in completes on the next update.
        const float fill = _startTime / Duration();
        if (_coinGenerator) {
            _coinGenerator->SetSprite(boosted ? _spriteFillMult : _spriteFillNormal);
            _coinGenerator->SetFillAmount(fill);
        }
        coinGenerator = fill;
        if (_startTime > Duration()) {
            Engine::PlayerPrefs::SetInt("firstCoins", 1);
            // While boosted, the ceiling from the bonuses gives way to a fixed, much higher one.
            const int cap = boosted ? 100000000 : _bonusCoinsSafe;
            // What still fits under the ceiling, never below zero even if more has already
            // gathered.
            const int room = std::max(0, SaturateToInt(std::int64_t{cap} - accumulatedCoins));
            const float product = (TaxView::Mult + 1.0f) * static_cast<float>(GenerateCoins());
            // With a tax multiplier of 0.25 and 30 coins the product is 37.5, which rounds to 38;
            // if the room were 20, only 20 would be added.
            const int gain = Engine::RoundToInt32(static_cast<double>(product));
            accumulatedCoins = SaturateToInt(std::int64_t{accumulatedCoins} + std::min(gain, room));
            if (_coinAccumulated) _coinAccumulated->SetText(std::to_string(accumulatedCoins));
            coinAccumulated = accumulatedCoins;
            if (accumulatedCoins < cap)
                _startTime = 0;
            else
                _canWork = false;
            if (_timer) _timer->SetActive(false);
            timer = false;
            if (_coin) _coin->SetActive(true);
            coin = true;
        }
    }
    // A boost sets a stopped cycle going again.
    if (boosted) _canWork = true;
    // Gathered coins are paid in the same frame, and GetCoin then restarts the timer. The test
    // stands outside the cycle block, so an amount put into accumulatedCoins from elsewhere is
    // paid as well.
    if (accumulatedCoins > 0) GetCoin();
}
