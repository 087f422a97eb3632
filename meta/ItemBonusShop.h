#pragma once

#include "meta/SceneWallets.h"
#include "meta/StatusBar.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

struct AdInfo;

// The shop's advert bonus cell: a ten-step bar counts the adverts shown
// (stored "AdsPlayed"); once full its collect button pays 3 gems, empties
// the bar and counts the bonus collection ("BonusChestCount").
class ItemBonusShop : public Engine::Component {
public:
    static constexpr int kAdverts = 10;
    static constexpr int kGems = 3;
    static constexpr const char* kAdsPlayedKey = "AdsPlayed";
    static constexpr const char* kBonusChestCountKey = "BonusChestCount";

    Engine::Ref<StatusBar> _bar;
    Engine::Ref<Engine::GameObject> _icon, _armature;
    // The collect control; usable only while the bar is full.
    Engine::Ref<Engine::Button> _btnGet;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnAdShown(const AdInfo& info);
    void OnBarCheker(bool full);
    // Pays only while the bar is full.
    void Get();

private:
    SceneWallets _wallets;
};
