#pragma once

#include "castle/CastleHooks.h"
#include "castle/CastleView.h"
#include "castle/TaxView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/storage/GameDataBase.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// Tests of the castle: a runtime, a published save, the castle's statics put
// back, and building tables written from text (or the authored ones).
class CastleTestScene : public ::testing::Test {
protected:
    CastleTestScene() {
        Game::Data::saver = &saver;
        CastleHooks::Reset();
        CastleView::MineMult = 1;
        CastleView::bonusPotionDmg = CastleView::bonusPotionHp = 0;
        TaxView::Capacity = 5000;
        TaxView::Mult = 0;
        Dispatcher::OnUpgradeBuilding.Clear();
        Dispatcher::OnPlayAnimationBuilding.Clear();
        Dispatcher::OnChanceUp.Clear();
        Dispatcher::OnChanceDown.Clear();
    }
    ~CastleTestScene() override {
        rt.Shutdown();
        Game::Data::saver = nullptr;
        CastleHooks::Reset();
    }

    // Writes the three tables; a table left empty has its header only.
    void Tables(const std::string& slots, const std::string& formula = {}, const std::string& step = {}) {
        Write("BuldingsSlots",
              "BuildingId,BuildingName,Description,PriceToOpen,FirstUpgradePrice,UpgradePriceMultiplier,"
              "IconLightResource,IconDarkResource\n" +
                  slots);
        Write("BuildingFormula", "BuildingId,BonusType,FirstBonusPerSec,IncreaseBonusMultiplier\n" + formula);
        Write("BuildingStep", "BuildingId,StepBonus,StepLevel,StepBonusValue\n" + step);
        db = std::make_unique<Engine::GameDataBase>(dir.Path());
    }
    // The authored tables of data/tables.
    void AuthoredTables() {
        db = std::make_unique<Engine::GameDataBase>(std::filesystem::path(WICKER_SOURCE_DIR) / "data" / "tables");
    }

    // A castle model on the tables, created and started (one frame).
    CastleView* MakeCastle() {
        Engine::GameObject* go = Engine::GameObject::Create("Castle");
        go->SetActive(false);
        castle = go->AddComponent<CastleView>();
        castle->dataBase = db.get();
        go->SetActive(true);
        Frame();
        return castle;
    }
    void Frame(float dt = 1.0f / 60) { rt.Step(dt); }
    void Slot(const std::string& name, int level) { saver.savedSlots.emplace_back(name, level); }

    Engine::Runtime rt;
    Saver saver;
    Testing::TempFolder dir{"castle"};
    std::unique_ptr<Engine::GameDataBase> db;
    CastleView* castle = nullptr;

private:
    void Write(const std::string& name, const std::string& text) {
        dir.Write(Engine::GameDataBase::FileNameFor(name), text);
    }
};
