#pragma once

#include "castle/BuildingParamInfo.h"
#include "castle/UpgradeButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/HButton.h"
#include "shell/ui/MenuBehaviours.h"
#include "shell/ui/Widget.h"

#include <string>
#include <vector>

class CoinsController;
class UpgradeCastle;

// The building list and upgrade window: every offer of the castle model as a
// list entry, and the selected one in detail (icon, name, description, the
// lines of the offered level and of what is in force now, the price strip and
// the buy button, which pays with coins and raises the building by a level).
// Opened with [building id]; "" keeps the selection. From a selected
// barracks, archery or forge its action button opens the training window or
// the forge.
class HWBuildingInfo : public Widget, public IUpgradeHandHolder {
public:
    Engine::Ref<Engine::Image> primaryIcon;
    Engine::Ref<BuildingParamInfo> _castle, _castleBonus;
    Engine::Ref<HButton> _buyUpgrade;
    Engine::Ref<Engine::TextLabel> _levelText, _name, _desc;
    Engine::Ref<Engine::GameObject> _upgradePanel;
    Engine::Ref<Engine::Image> _strip;
    Engine::Sprite _greenStrip, _darkStrip;
    Engine::Ref<Engine::GameObject> _buttonCompleted, _buttonNeedCastle, _backSmall, _backButton;
    Engine::Ref<Engine::Button> trainingButton;
    Engine::Ref<Engine::TextLabel> actionButtonText, actionText;
    Engine::Ref<Engine::Image> actionImage;
    std::string UpgradeButtonPrefab;
    Engine::Ref<Engine::GameObject> UpgradeButtonParent;
    Engine::Ref<Engine::GameObject> handUpgradeButton;
    std::vector<Engine::Ref<UpgradeButton>> UpgradeButtons;
    CoinsController* _coinsController = nullptr;
    Engine::Ref<Engine::GameObject> handTutorTraining;
    Engine::Ref<Engine::Button> _btnClose;

    const UpgradeCastle* Current() const { return _current; }
    int Level() const { return _level; }
    bool IsClosing() const { return _isClosing; }

    using Widget::Show;
    void Awake() override;
    void Init(const ObjectArrayPtr& param) override;
    void Show() override;
    void Hide() override;
    void Update() override;

    void ShowUnitInfo(const std::string& name);
    virtual void UpdateUpgrades();
    virtual void UpgradeClick();
    // The shop shortcut on the buy button takes the tutorial's hand away.
    void HideUpgradeHand() override {
        if (Engine::GameObject* hand = handUpgradeButton.Get()) hand->SetActive(false);
    }
    virtual void ClickTraining();
    virtual void HideUnitInfo() { Hide(); }
    virtual void UpdateCurParam();

    // Tutorial hands (no caller yet): a hand made from its template on the
    // entry of "Barracks" or "Tax", or on the training button.
    Engine::GameObject* ShowHandBarracks(const std::string& hand) { return HandOnEntry("Barracks", hand); }
    Engine::GameObject* ShowHandTax(const std::string& hand) { return HandOnEntry("Tax", hand); }
    Engine::GameObject* ShowHandTraining(const std::string& hand);
    static std::string SetButtonTextStyle(const std::string& style, const std::string& colorHex,
                                          const std::string& text);

protected:
    // The view of an offer, called by the list entry tapped.
    virtual void ShowUpgradeView(const UpgradeCastle* b, int i);
    // The selection part of the view: the tutorial's step, the offer shown
    // and the need-castle marker.
    void Select(const UpgradeCastle* b, int i);
    // Every entry unmarked, then the current values.
    void DeselectEntries();
    // The level scene's entry of that building (action texts and picture).
    static const UpgradeCastle* SceneEntry(const std::string& name);

    const UpgradeCastle* _lastUpgradeCastle = nullptr;
    const UpgradeCastle* _current = nullptr;
    int _level = 0;

private:
    void BuyUpgrade(const UpgradeCastle* b, int i);
    Engine::GameObject* HandOnEntry(const std::string& building, const std::string& hand);
    static Engine::GameObject* HandOn(Engine::Transform& parent, const std::string& hand);
    Engine::Routine ReleaseBuy();

    bool _isClosing = false;
    // Set from a purchase until the next tap can land: a double tap buys once.
    bool _buying = false;
    int nextUpdate = 1;
};
