#pragma once

#include "items/BonusParamInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "shell/HeroData.h"
#include "shell/ui/HButton.h"

#include <array>
#include <string>
#include <vector>

class ItemBonusProvider;

// The content of the item card: name, grade, picture on the grade
// background, class, minimum level and the two bonuses compared with what
// the hero wears in the same slot; equip or remove in the hero form. A
// string without a bonus entry shows its asset's picture, bonus 0, minimum
// level 1 and no usable equip button.
class ItemInfo : public Engine::Component {
public:
    static inline const std::vector<std::string> RarityLevels{"Common", "Uncommon",  "Rare",  "Epic",
                                                              "Heroic", "Legendary", "Mythic"};

    ItemBonusProvider* _itemBonusProvider = nullptr;
    Engine::Ref<Engine::Image> _ribbon;
    std::array<Engine::Sprite, 7> _rarityRibons{};
    Engine::Ref<Engine::Image> _icon;
    Engine::Ref<Engine::TextLabel> _caption, _class, _qualityText, _minLevelText;
    Engine::Ref<Engine::GameObject> _equipText;
    Engine::Ref<HButton> _equipButton, _removeButton, _forgeButton, _okButton;
    Engine::Ref<BonusParamInfo> _bonusParamWeapon, _bonusParamArmor;
    int heroTargetSlot = 0;
    Engine::Event<> OnHide;

    Engine::GameObject* EquipButton() const { return _equipButton.Get() ? &_equipButton->gameObject() : nullptr; }
    const std::string& ItemName() const { return _itemName; }

    // The hero form; isOn: the hero wears this item in `slot`.
    void Create(HeroData* hero, const std::string& itemName, bool isOn, int slot);
    // The view-only form.
    void Init(const std::string& itemName);

    void Eqiup();
    void Remove();

    void Awake() override;
    void OnDestroy() override;

private:
    void Init(const std::string& itemName, const std::string& currentItemName, bool isOn, bool canEquip, bool onlyShow);
    ItemBonusProvider& Bonuses();

    HeroData* _heroData = nullptr;
    int _slot = 0;
    std::string _itemName;
};
