#pragma once

#include "battle/DamageTaker.h"
#include "battle/IMark.h"
#include "heroes/HWUnitInfo.h"
#include "heroes/HeroTestScene.h"
#include "heroes/HeroWindowHooks.h"
#include "heroes/HeroWindows.h"
#include "heroes/UnitInfoParamStatic.h"
#include "items/ItemCatalogue.h"
#include "items/ItemWindows.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "shell/Dispatcher.h"
#include "shell/ui/UIHandler.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

// A fight target holding a team.
struct TeamTarget : IMark {
    std::shared_ptr<FighterList> team = std::make_shared<FighterList>();
    bool Mark() const override { return true; }
    void SetMark(bool) override {}
    const std::shared_ptr<FighterList>& Fighters() const override { return team; }
};

namespace recorded {
// The gem shop as a placed panel (found by its type name) that records the
// arguments it was shown with.
class HPShop : public Widget {
public:
    std::vector<ObjectArray> shown;
    using Widget::Show;
    void Show(const ObjectArrayPtr& param) override { shown.push_back(param ? *param : ObjectArray{}); }
    void Show() override { shown.emplace_back(); }
};
}  // namespace recorded

// The hero windows over the hero factory, in a 540 x 960 window whose host
// has the hero windows' hooks (coins and gems spent from the save) and no shop
// until PlaceShop.
class HeroWindowsTestScene : public HeroTestScene {
protected:
    HeroWindowsTestScene() {
        Engine::Screen::SetSize(540, 960);
        Engine::UISystem::SetScreenSize(540, 960);
        RegisterHeroWindows(rt);
        RegisterItemTemplates(rt);
        Engine::GameObject* ui = Engine::GameObject::Create("UI");
        Engine::RectTransform::Of(*ui);
        ui->AddComponent<Engine::Canvas>();
        host = ui->AddComponent<UIHandler>();
        hooks = ui->AddComponent<HeroWindowHooks>();
        hooks->spendCoins = [this](int amount) {
            if (saver.soft < amount) return false;
            saver.soft -= amount;
            return true;
        };
        hooks->spendGems = [this](int amount) {
            if (saver.hard < amount) return false;
            saver.hard -= amount;
            return true;
        };
        hooks->upgradeClick = [this] { ++tutorClicks; };
        AddHeroWindows(*host);
        AddItemWindows(*host);
        HWUnitInfo::_hv = nullptr;
        UnitInfoParamStatic::IsHero = false;
        factory->_bonusProvider = &ItemCatalogue::Shared().BonusProvider();
        rt.Step(1.f / 60);
    }

    HeroView* Spawn(const std::string& name, const std::string& rank = {}, int level = 0) {
        Add(name, rank, level);
        factory->Spawn(name);
        return Unit(field->transform().childCount() - 1);
    }
    void Seconds(float s) {
        for (float t = 0; t < s; t += 1.f / 60) rt.Step(1.f / 60);
    }
    HWUnitInfo* Open(HeroView* hero) {
        ObjectArray args{hero ? std::any(Engine::Ref<HeroView>(hero)) : std::any()};
        Engine::GameObject* go = host->CreateWindowNamed("HWUnitInfo", std::make_shared<ObjectArray>(args));
        const Engine::Ref<Engine::GameObject> window(go);  // the window may close itself in that frame
        rt.Step(1.f / 60);
        return window ? window->GetComponent<HWUnitInfo>() : nullptr;
    }
    // The standing unit of a saved hero.
    HeroView* UnitOf(const std::string& name) const {
        for (HeroView* h : factory->ActiveEnemies())
            if (h->UnitName == name && !h->gameObject().GetComponentInChildren<DamageTaker>(true)->die) return h;
        return nullptr;
    }
    static std::string Text(const Engine::Ref<Engine::TextLabel>& label) { return label ? label->text() : ""; }
    recorded::HPShop& PlaceShop() {
        auto* shop = Engine::GameObject::Create("HPShop", &host->transform())->AddComponent<recorded::HPShop>();
        host->_panels.emplace_back(shop);
        return *shop;
    }

    UIHandler* host = nullptr;
    HeroWindowHooks* hooks = nullptr;
    int tutorClicks = 0;
};
