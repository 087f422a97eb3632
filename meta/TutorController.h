#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string>

class DefendersSpawner;
class HWBuildingInfo;
class HWRayalBuilding;
class RebuildView;
class RoyalBuilding;
class Saver;
class UIHandler;

namespace Engine {
class CanvasGroup;
class Transform;
}  // namespace Engine

// The tutorial of the first levels: pointing hands and hint boxes that lead a
// new player through the castle, the first fight, the first item, a level-up,
// the castle screen, a rebuild and a merge. One per level scene (instance()
// once made). It has no window of its own: battle, castle, items and the hero
// windows call its hooks (through their scene-held hook tables, filled in
// Awake) and each hook checks the save's progress flags, moves hands and
// texts, sets its flag and reports the step to analytics once, when the flag
// is first set.
class TutorController : public Engine::Component {
public:
    // Template names: a hand for windows and the bottom bar (pointing up, its
    // finger at the object's origin) and a hand for map objects.
    static constexpr const char* kHandTemplate = "TutorHand";
    static constexpr const char* kMapHandTemplate = "TutorMapHand";

    // The bottom bar's hands on its castle and heroes buttons (HPBottom
    // TutorCastle and TutorHero).
    Engine::Ref<Engine::GameObject> handCastleButton, handNewItem;
    std::string handPref = kMapHandTemplate;
    // The copy made for every hand inside a window.
    std::string handTemplate = kHandTemplate;
    // The hut whose last monster the first hand points at; when unset, the
    // hut nearest the castle that has a living monster.
    Engine::Ref<DefendersSpawner> defendersSpawner;
    Engine::Ref<Engine::GameObject> _handOnMonster, _handOnRebuild, _handOnEquip;
    Engine::Ref<Engine::GameObject> handFightButton, handCoinButton, handPointItem;
    Engine::Ref<Engine::GameObject> textWaitButton, textUpgradeButton, textFightButton, textEquipButton;
    Engine::Ref<Engine::GameObject> handObBuildingKingdom, UpgradeWindowItem, handPointItemInv;
    bool rebuildMapShow = false;
    bool mergeMapShow = false;
    Engine::Ref<Engine::GameObject> handBarracks;
    // The scene's window host; found when unset.
    Engine::Ref<::UIHandler> uiHandler;
    // The hint boxes' canvas group: faded out while a panel or window they
    // do not point into is up (HintsCovered), back when it closes.
    Engine::Ref<Engine::CanvasGroup> hints;

    static TutorController* instance() { return s_instance.Get(); }

    Engine::GameObject* handUIPref() const { return handCastleButton.Get(); }
    // A copy of the window hand under `parent`, shown, for windows that point
    // with it themselves.
    Engine::GameObject* NewHand(Engine::Transform& parent) const { return MakeHand(parent, 0, 0, 1); }

    // The castle was bought up a level: true while a hint step ran.
    bool ClickUpgrade();
    void ShowMonsterWindow();
    void ClickFight();
    void NewItem();
    void NewXP();
    void ShowHandItem(Engine::Transform* slot);
    void ShowHandItemInv(Engine::Transform* cell);
    void ItemClick(Engine::Transform* equipButton);
    void ItemEquip();
    void UpgradeXp(Engine::Transform* button);
    void UpgradeClick();
    void ClickKingdomButton(RoyalBuilding& building);
    void ClickCastleButton(HWRayalBuilding& window);
    void GetCoins();
    void ClickBuildingInMenu(const std::string& name, HWBuildingInfo& window);
    void RebuildMapShow(RebuildView& view);
    void RebuildPopUpShow();
    void RebuildClick(bool isMine);
    void MergeClick();
    void MergeMapShow();

    // The texts the steps give.
    static constexpr const char* kEquipText =
        "Well done! You have returned a stolen weapon. Now go and equip your hero with it!";
    static constexpr const char* kLevelUpText = "Level up your hero and gain power!";
    static constexpr const char* kKingdomText =
        "Welcome to the Kingdom! Here you can build and upgrade useful buildings for you!";
    static constexpr const char* kIncomeText = "And here is the income! Click on the coins to collect them!";
    static constexpr const char* kRebuildText =
        "Your Majesty, we have found a stock of precious metals in the monsters' den. Give the order and your men "
        "will organize the extraction.";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static Saver* Save();
    static void SetActive(const Engine::Ref<Engine::GameObject>& go, bool on);
    static void DestroyHand(Engine::Ref<Engine::GameObject>& hand);
    // A copy of the window hand under `parent` at a local position and scale.
    Engine::GameObject* MakeHand(Engine::Transform& parent, float x, float y, float scale) const;
    // A copy of the window hand pointing at a UI object's lower edge.
    Engine::GameObject* PointAt(Engine::Transform& target, float scale) const;
    // The first text child of a hint box (inactive ones too, or active only).
    static void SetHintText(Engine::GameObject* box, const std::string& text, bool includeInactive);
    static bool ShowsText(const Engine::GameObject* box, const std::string& text);
    void FillHooks();
    DefendersSpawner* FirstHut() const;
    ::UIHandler* Host() const;
    bool ScreenBusy() const;
    // The quests panel, the wheel, the shop or a window other than the castle
    // screen and its royal window (where the hints point) is up.
    bool HintsCovered() const;
    Engine::Routine NewItemRoutine();
    Engine::Routine ResumeHints();

    static inline Engine::Ref<TutorController> s_instance;
};
