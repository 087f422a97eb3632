#pragma once

#include "platform/core/Ref.h"

#include <memory>

class ClassParams;
class HeroView;
class ItemBonusProvider;
struct HeroData;

// Links a living hero unit to its saved record, class table and item
// bonuses: applies maximum hit points (class total + level row + armour and
// amulet) and damage (class total + level row + weapon and amulet), follows
// the class's bonus rises until disposed, and levels the hero up. The record
// is held by its roster position, so it survives the roster growing; the
// class table is shared, so it outlives a factory that replaces it.
class HeroController {
public:
    HeroController(HeroView& heroView, std::shared_ptr<ClassParams> classParams, int rosterIndex,
                   const ItemBonusProvider* itemBonusProvider);
    virtual ~HeroController();
    HeroController(const HeroController&) = delete;
    HeroController& operator=(const HeroController&) = delete;

    ClassParams& GetClassParams() const { return *_classParams; }
    // The saved record; nullptr once it is no longer in the roster.
    HeroData* GetHeroData() const;
    int Xp() const;
    int Lvl() const;
    // Experience needed at the current level; 0 past the table.
    int TotalXp() const;

    int GetInvHpBonus() const;
    int GetInvDmgBonus() const;
    void UpdateParams();
    void GainExp(int exp);
    // Unsubscribes from the class table; later bonus rises pass this unit by.
    virtual void Dispose();

private:
    bool AddExp(int exp);
    void SetHpWithBonus(int classHp);
    void SetDmgWithBonus(int classDmg);

    const ItemBonusProvider* _itemBonusProvider;
    int _rosterIndex;
    Engine::Ref<HeroView> _heroView;
    std::shared_ptr<ClassParams> _classParams;
    bool disposed_ = false;
};
