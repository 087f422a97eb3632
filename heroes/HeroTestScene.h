/*
 * Builds a small running level around a real save and stat table, so tests can spawn heroes
 * through the factory and inspect the units and records. Tests add records first, spawn by name,
 * then read the units back as children of the field. The save pointer, speed flag and experience
 * list are global, so the fixture sets them for every test.
 */
#pragma once

#include "battle/DamageTaker.h"
#include "battle/Pathway.h"
#include "heroes/ClassParams.h"
#include "heroes/HeroCounter.h"
#include "heroes/HeroTemplates.h"
#include "heroes/HeroView.h"
#include "heroes/LevelUpData.h"
#include "heroes/SpawnPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/storage/GameDataBase.h"
#include "shell/GameData.h"
#include "shell/HeroData.h"
#include "shell/Saver.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A level scene reduced to the hero factory: a published save, a "Heroes"
// table (Adventurer levels 10/100 and 12/150, Warrior 30/500) and a field
// object carrying the hero counter under which units are placed; the factory
// stands on a path.
class HeroTestScene : public ::testing::Test {
protected:
    HeroTestScene() {
        Engine::Log::SetEcho(false);
        Game::Data::saver = &saver;
        // Indexed by saved level: leaving level 0 costs 100, level 1 costs 200, and level 2 has an
        // entry of 300.
        LevelUpData::SetExpList({100, 200, 300});
        BattleUnit::IsDoubleSpeed = false;
        // Blank cells continue the hero and level of the row above.
        dir.Write("Heroes.csv",
                  "HeroesId,HeroLevel,StatType,StatValue\nAdventurer,1,Atack,10\n,,Health,100\n,2,Atack,12\n,,Health,"
                  "150\nWarrior,1,Atack,30\n,,Health,500\n");
        db = std::make_unique<Engine::GameDataBase>(dir.Path());
        rt.RegisterScene("S", [](Engine::Scene&) {});
        rt.LoadSceneNow("S");
        RegisterHeroTemplates(rt);
        field = Engine::GameObject::Create("Heroes");
        counter = field->AddComponent<HeroCounter>();
        Engine::GameObject* road = Engine::GameObject::Create("Road");
        road->AddComponent<Pathway>();
        Engine::GameObject* go = Engine::GameObject::Create("SpawnPoint", &road->transform());
        // Kept inactive while its fields are set, so the factory goes live with its table,
        // template and parent in place.
        go->SetActive(false);
        factory = go->AddComponent<SpawnPoint>();
        factory->dataBase = db.get();
        factory->_adventurer = kHeroUnitTemplate;
        factory->_parent = field;
        go->SetActive(true);
    }
    ~HeroTestScene() override {
        // Shut down by hand while the save and table still exist: rt is declared first, so its own
        // destructor would run after theirs.
        rt.Shutdown();
        Game::Data::saver = nullptr;
        BattleUnit::IsDoubleSpeed = false;
    }

    // Use the returned reference before the next Add, which may move the records.
    HeroData& Add(std::string name, std::string rank = {}, int level = 0) {
        HeroData hero;
        hero.name = std::move(name);
        hero.rank = std::move(rank);
        hero.level = level;
        saver.heroes.push_back(hero);
        return saver.heroes.back();
    }
    // Children follow spawn order, which can differ from roster order; an index past the end gives
    // nullptr.
    HeroView* Unit(int child) const {
        return child < field->transform().childCount()
                   ? field->transform().GetChild(child)->gameObject().GetComponent<HeroView>()
                   : nullptr;
    }

    Engine::Runtime rt;
    Saver saver;
    Testing::TempFolder dir;
    std::unique_ptr<Engine::GameDataBase> db;
    Engine::GameObject* field = nullptr;
    HeroCounter* counter = nullptr;
    SpawnPoint* factory = nullptr;
};
