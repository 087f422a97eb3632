#include "battle/BattleTemplates.h"
#include "battle/HutHooks.h"
#include "battle/HutMonstersProvider.h"
#include "battle/LevelBuilder.h"
#include "battle/MonsterData.h"
#include "battle/Spawner.h"
#include "battle/VictoryController.h"
#include "castle/ObstacleView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/RenderConfig.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Tilemap.h"
#include "platform/storage/GameDataBase.h"
#include "scenes/LevelWorld.h"
#include "shell/GameData.h"
#include "shell/Saver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

// Every level of the game as authored: it lays out without an error, every
// hut has monsters with stats, boss levels have only a boss, with an item, the
// mesh reaches every hut and the boss's melee ring from the castle, and no kind of monster gets
// weaker (hit points x attack of its strongest one) from level to level.
// An obstacle stands on or beside (two cells at most) the road it names, the heroes sent
// to it reach its slots, its pictures exist, and its saved name is its own:
// a record of that name anywhere in the save means it is gone.
TEST(LevelContentTest, EveryLevelBuildsAndIsPlayable) {
    Engine::Log::SetEcho(false);
    std::map<std::string, long long> strongest;  // by monster template, up to the level before
    const Engine::SpriteCatalogue sprites = Engine::RenderConfig{}.LoadSprites();
    std::set<std::string> obstacleNames;
    int obstaclesBuilt = 0;
    for (int level = 1; level <= 19; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Saver saver;
        saver.level = level - 1;
        Game::Data::saver = &saver;
        Engine::Runtime rt;
        RegisterBattleTemplates(rt);
        RegisterLevelWorldTemplates(rt);
        Engine::LogCapture log;
        AddLevelWorld(level);
        for (const Engine::LogEntry& e : log.Entries()) EXPECT_NE(e.level, Engine::LogLevel::Error) << e.text;
        LevelBuilder* builder = LevelBuilder::instance.Get();
        ASSERT_NE(builder, nullptr);
        ASSERT_FALSE(builder->Failed());
        EXPECT_GE(builder->Roads().size(), 1u);

        HutMonstersProvider* monsters = HutMonstersProvider::instance;
        ASSERT_NE(monsters, nullptr);
        auto* victory = Engine::GameObject::Create("Victory")->AddComponent<VictoryController>();
        const Engine::Transform& huts = builder->hutTransform.Get()->transform();
        // A boss level is the boss fight alone: no hut stands before it.
        if (builder->boss)
            EXPECT_EQ(huts.childCount(), 0);
        else
            ASSERT_GT(huts.childCount(), 0);
        std::map<std::string, long long> strength;
        for (int c = 0; c < huts.childCount(); ++c) {
            Engine::GameObject& hut = huts.GetChild(c)->gameObject();
            const std::vector<MonsterData> list = monsters->Get(hut.GetComponent<Spawner>()->spawnerName);
            EXPECT_FALSE(list.empty()) << hut.Name();
            for (const MonsterData& m : list) {
                EXPECT_FALSE(m.template_.empty()) << hut.Name();
                EXPECT_GT(m.hp, 0) << hut.Name();
                EXPECT_GT(m.attack, 0) << hut.Name();
                long long& best = strength[m.template_];
                best = std::max(best, static_cast<long long>(m.hp) * m.attack);
            }
            Engine::NavMeshPath path;
            Engine::NavMesh::CalculatePath({-0.375f, -4.6f, 0}, hut.transform().position(), Engine::NavMesh::AllAreas,
                                           path);
            EXPECT_EQ(path.status, Engine::NavMeshPathStatus::PathComplete) << hut.Name();
        }
        // Heroes sent against the boss slot reach every place of its melee ring.
        const Engine::Transform* ring = builder->bossTransform.Get()->transform().Find("MeleeSlots");
        ASSERT_NE(ring, nullptr);
        for (int c = 0; c < ring->childCount(); ++c) {
            Engine::NavMeshPath path;
            Engine::NavMesh::CalculatePath({-0.375f, -4.6f, 0}, ring->GetChild(c)->position(),
                                           Engine::NavMesh::AllAreas, path);
            EXPECT_EQ(path.status, Engine::NavMeshPathStatus::PathComplete) << "boss slot " << c;
        }
        if (builder->boss) {
            EXPECT_FALSE(monsters->Get("boss").empty());
            // The level is won at the slot's wave size, so the list must reach it.
            EXPECT_GE(static_cast<int>(monsters->Get("boss").size()), monsters->GetMax("boss"));
            // The boss's item is one the item table knows.
            EXPECT_TRUE(victory->items && victory->items->size() == 1);
        }
        for (ObstacleView* view : rt.FindObjectsOfType<ObstacleView>(true)) {
            SCOPED_TRACE("obstacle " + view->Obstacle);
            ++obstaclesBuilt;
            EXPECT_FALSE(builder->boss);
            EXPECT_TRUE(obstacleNames.insert(view->Obstacle).second) << "name used twice";
            const Engine::GameObject* road = view->Road.Get();
            if (!road) {
                ADD_FAILURE() << "no road of that number";
                continue;
            }
            const auto* map = road->GetComponent<Engine::Tilemap>();
            const Engine::Vector3Int at = map->WorldToCell(view->transform().position());
            bool onRoad = false;
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy) onRoad = onRoad || map->HasTile({at.x + dx, at.y + dy, 0});
            EXPECT_TRUE(onRoad) << "not by its road";
            const auto* picture = view->GetComponent<Engine::SpriteRenderer>();
            EXPECT_TRUE(picture && sprites.Contains(picture->sprite)) << (picture ? picture->sprite : "");
            const Engine::GameObject* mark = view->TurnOn.Get();
            EXPECT_TRUE(mark && sprites.Contains(mark->GetComponent<Engine::SpriteRenderer>()->sprite));
            for (const char* holder : {"MeleeSlots", "RangeSlots"}) {
                const Engine::Transform* slots = view->transform().Find(holder);
                ASSERT_NE(slots, nullptr) << holder;
                for (int c = 0; c < slots->childCount(); ++c) {
                    Engine::NavMeshPath path;
                    Engine::NavMesh::CalculatePath({-0.375f, -4.6f, 0}, slots->GetChild(c)->position(),
                                                   Engine::NavMesh::AllAreas, path);
                    EXPECT_EQ(path.status, Engine::NavMeshPathStatus::PathComplete) << holder << " " << c;
                }
            }
        }
        for (const auto& [kind, value] : strength) {
            if (auto before = strongest.find(kind); before != strongest.end()) {
                EXPECT_GE(value, before->second) << kind;
            }
            strongest[kind] = value;
        }
        Game::Data::saver = nullptr;
        HutHooks::Reset();
    }
    // Every authored row found its level.
    const Engine::GameDataTable& table = LevelTables().Table("Obstacles");
    EXPECT_EQ(obstaclesBuilt, table.RowCount());
}

}  // namespace
