/*
 * Runs the level builder on small layout tables and checks the tiles, huts, road gates,
 * registration order and failures that come out. The fixture makes a bare level scene and an art
 * set in SetUp; its Build helper then writes the rows to a temporary folder, opens a new database
 * on it and starts the builder. The tests read the results back from the tile maps, the hut
 * objects and the navigation registry. Anything a test changes in the art, the level or the
 * "Levels" table must be set before the call that reads it.
 */
#include "battle/LevelBuilder.h"

#include "battle/BackgroundBoss.h"
#include "battle/BattleTemplates.h"
#include "battle/DefendPoint.h"
#include "battle/DefendersSpawner.h"
#include "battle/NavigationProvider.h"
#include "battle/PositionHolder.h"
#include "battle/PositionProvider.h"
#include "battle/UnitTemplates.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Tilemap.h"
#include "platform/storage/GameDataBase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Tilemap;
using Engine::Vector3;
using Engine::Vector3Int;

// Level 1 has icon rows for slots 1, 2, 3, 4 and 9, where the rows with an empty or 0 LevelId
// carry on the level above them. Slot 5 is left out on purpose, since the failure test uses "h5"
// as a hut without an icon row. Level 2 has slot 1 alone, with a different icon, so that a match
// on the wrong level shows in the name.
const char* kLevels =
    "LevelId,SlotId,SlotBuldingIcon\n"
    "1,1,Hut\n"
    ",2,Hut\n"
    "0,3,Hut\n"
    ",4,Hut\n"
    ",9,Hut\n"
    "2,1,Other\n";

// A layout table with the given stored rows (top first); `cells` of a row are
// c1..c9, padded with empty cells.
std::string Layout(const std::vector<std::vector<std::string>>& rows, int columns = 9) {
    // The header has as many cell columns as asked for, so passing 8 gives a table that ends at c8
    // and lacks c9. Cells of a row beyond that count are dropped.
    std::string text = "Name";
    for (int c = 1; c <= columns; ++c) text += ",c" + std::to_string(c);
    text += "\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        text += "r" + std::to_string(r);
        for (int c = 0; c < columns; ++c)
            text += "," + (c < static_cast<int>(rows[r].size()) ? rows[r][static_cast<std::size_t>(c)] : std::string());
        text += "\n";
    }
    return text;
}

// The level frame of a scene: ground, road and hut parents, the boss with its
// art slot at child 4, the registry, a road template and a hut template.
class LevelBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEcho(false);
        folder.Write("tables/Levels.csv", kLevels);
        rt.RegisterTemplate("Level/Road", [](GameObject& root) { root.AddComponent<Tilemap>(); });
        rt.RegisterTemplate("Huts/Hut", [](GameObject& root) {
            root.AddComponent<Engine::SpriteRenderer>();
            root.AddComponent<DefendersSpawner>();
        });
        GameObject* level = GameObject::Create("Level");
        highlight = GameObject::Create("Highlight", &level->transform())->AddComponent<Tilemap>();
        roads = GameObject::Create("Roads", &level->transform());
        huts = GameObject::Create("Huts", &level->transform());
        hutMap = huts->AddComponent<Tilemap>();
        boss = GameObject::Create("Boss", &level->transform());
        boss->AddComponent<PositionProvider>();
        for (int c = 0; c < 5; ++c) GameObject::Create("Child" + std::to_string(c), &boss->transform());
        nav = GameObject::Create("Navigation")->AddComponent<NavigationProvider>();
        builder = GameObject::Create("Builder")->AddComponent<LevelBuilder>();
        builder->highlightMap = highlight;
        builder->roadParent = roads;
        builder->hutTransform = huts;
        builder->bossTransform = boss;
        builder->roadPref = "Level/Road";
        builder->navigation = nav;
        // Tile names are short distinct marks, so that a wrong tile in an expectation shows at
        // once which rule was taken. Fields not set here, such as the wood tile and the backdrop
        // template, stay empty.
        LevelBuilderData art;
        art._groundTile = {"light", "dark"};
        art._roadTile = {"H", "V", "X", "E"};
        art._enemyBuildingTile = "foot";
        art._roadFencing = {"fenceL", "fenceR", "fenceU"};
        art._artBoss = "bossArt";
        art._propsData = {{"t", "tree"}, {"bush", "bushTile"}};
        builder->_builderData = art;
        builder->levelCode = "T";
    }

    // Writes to the same file name at each call, so a new database is opened to read the rows just
    // written. The builder gets a raw pointer to it, and `db` keeps it alive for later calls such
    // as BuildNew and GetHutName. The result is returned unchecked, because some tests expect a
    // failure.
    bool Build(const std::vector<std::vector<std::string>>& rows, int columns = 9) {
        folder.Write("tables/" + Engine::GameDataBase::FileNameFor(LevelBuilder::LayoutTableName(false, "T")),
                     Layout(rows, columns));
        db = std::make_unique<Engine::GameDataBase>(folder / "tables");
        builder->dataBase = db.get();
        return builder->Build();
    }

    // Takes the road number as the tables write it, from 1, while Roads() counts from 0. The road
    // must exist, as there is no range check.
    Tilemap& RoadMap(int n) {
        return *builder->Roads()[static_cast<std::size_t>(n - 1)].Get()->GetComponent<Tilemap>();
    }
    // Huts are named by their whole cell text, so the argument is "h2|0" and not the slot "2".
    // Gives null when no direct child has the name.
    GameObject* Hut(const std::string& name) {
        for (int c = 0; c < huts->transform().childCount(); ++c)
            if (huts->transform().GetChild(c)->gameObject().Name() == name)
                return &huts->transform().GetChild(c)->gameObject();
        return nullptr;
    }

    // Members are destroyed in reverse order: the runtime goes first, then the database, and the
    // folder with the table files last.
    Testing::TempFolder folder{"levels"};
    std::unique_ptr<Engine::GameDataBase> db;
    Engine::Runtime rt;
    Tilemap* highlight = nullptr;
    Tilemap* hutMap = nullptr;
    GameObject* roads = nullptr;
    GameObject* huts = nullptr;
    GameObject* boss = nullptr;
    NavigationProvider* nav = nullptr;
    LevelBuilder* builder = nullptr;
};

TEST_F(LevelBuilderTest, ASmallColumnGivesItsTilesHutAndBossPlace) {
    Engine::LogCapture log;
    ASSERT_TRUE(Build({{"", "", "", "", "h1"}, {"", "", "", "", "1"}, {"", "", "", "", "1"}}));
    ASSERT_EQ(builder->Roads().size(), 1u);
    EXPECT_EQ(builder->Roads()[0].Get()->Name(), "road1");
    EXPECT_EQ(RoadMap(1).GetTile({0, -1, 0}), "V");
    EXPECT_EQ(RoadMap(1).GetTile({0, 0, 0}), "E");
    EXPECT_EQ(RoadMap(1).GetTile({0, -2, 0}), "H");
    GameObject* hut = Hut("h1");
    ASSERT_NE(hut, nullptr);
    const Vector3 at = hut->transform().position();
    EXPECT_FLOAT_EQ(at.x, 0);
    EXPECT_FLOAT_EQ(at.y, -0.9225f);
    auto* spawner = hut->GetComponent<DefendersSpawner>();
    // The slot name is the cell text without its "h", and the path is the road the hut stands on.
    // With a single road there is no further one to open, so the open path stays empty.
    EXPECT_EQ(spawner->spawnerName, "1");
    EXPECT_EQ(spawner->pathObject.Get(), builder->Roads()[0].Get());
    EXPECT_EQ(spawner->pathOpenObject.Get(), nullptr);
    EXPECT_FLOAT_EQ(boss->transform().localPosition().y, 2.75f);
    // Footprint on layer 1 and the checkerboard on layer 0, light where x + y is odd.
    for (Vector3Int c : {Vector3Int{0, 2, 1}, {1, 2, 1}, {0, 1, 1}, {1, 1, 1}})
        EXPECT_EQ(highlight->GetTile(c), "foot");
    // The sum 0 - 17 is odd and gives light, while 5 + 1 is even and gives dark. The negative sum
    // matters: in C++ the remainder of -17 by 2 is -1, so a parity test against 1 would miss it.
    EXPECT_EQ(highlight->GetTile({0, -17, 0}), "light");
    EXPECT_EQ(highlight->GetTile({5, 1, 0}), "dark");
    // Ground is left out beneath the footprint: the same cell holds "foot" on layer 1 and nothing
    // on layer 0.
    EXPECT_EQ(highlight->GetTile({0, 2, 0}), "");
    EXPECT_EQ(boss->transform().GetChild(4)->gameObject().GetComponent<Engine::SpriteRenderer>()->sprite, "bossArt");
    for (const char* line : {"BuildNew", "CountEntities 3", "rowIndex 2", "h1", "rowIndex 0", "max 1", "road", "Hut"})
        EXPECT_TRUE(log.Has(Engine::LogLevel::Info, line)) << line;
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
}

TEST_F(LevelBuilderTest, ABackdropTemplateWinsOverTheBossArtAndPlaysItsOpeningOnce) {
    // The skeleton lists "idle" first, so finding "animation0" played shows that it was picked by
    // name and not by place.
    Engine::ArmatureFactory::Shared().LoadDataSetText(
        "Backdrop", R"({"skeletons":[{"name":"s","bones":[{"name":"root"}],"animations":[
            {"name":"idle","duration":1},{"name":"animation0","duration":2}]}],
            "armatures":[{"name":"Banner","skeleton":"s"}]})");
    rt.RegisterTemplate("Level/Backdrop", [](GameObject& root) {
        root.AddComponent<BackgroundBoss>()->_armature =
            Engine::ArmatureFactory::Shared().BuildArmatureComponent("Banner", "Backdrop", &root);
    });
    // The fixture's boss art stays set beside this template, so the build has both to choose from.
    // The slot must then end up without a sprite of its own.
    builder->_builderData->_backgroundBossPrefab = "Level/Backdrop";
    ASSERT_TRUE(Build({{"", "", "", "", "h1"}, {"", "", "", "", "1"}}));
    GameObject& slot = boss->transform().GetChild(4)->gameObject();
    EXPECT_EQ(slot.GetComponent<Engine::SpriteRenderer>(), nullptr);
    auto* backdrop = slot.GetComponentInChildren<BackgroundBoss>();
    ASSERT_NE(backdrop, nullptr);
    const Engine::ArmaturePlayer& player = backdrop->_armature->animation();
    EXPECT_EQ(player.lastAnimationName(), "animation0");
    // 130 steps of 0.02 make 2.6 seconds, enough to run past the 2 seconds of "animation0".
    for (int i = 0; i < 130; ++i) rt.Step(0.02f);
    EXPECT_TRUE(player.isCompleted());
}

TEST_F(LevelBuilderTest, HutCellsNameTheirSlotAndTheRoadTheyOpen) {
    struct Case {
        const char* cell;
        const char* spawner;
        int opens;  // 0: none
    };
    // The part after the bar picks the road to open: 2 gives road 2, 0 gives road 1, and text that
    // is no number, or a road that does not exist such as 7, gives none. Without a bar, a hut on
    // road 1 opens road 2. A repeated "h" is dropped from the slot name too, so "hh4" is slot 4.
    const Case cases[] = {{"h2|0", "2", 1}, {"h2|x", "2", 0}, {"h2|2", "2", 2},
                          {"h2|7", "2", 0}, {"h3", "3", 2},   {"hh4", "4", 2}};
    for (const Case& c : cases) {
        // Each case builds over the scene of the one before, so the hut found below is right only
        // if the build first removes the old content.
        ASSERT_TRUE(Build({{"", "", "", "", c.cell}, {"", "", "", "", "1", "2"}})) << c.cell;
        auto* spawner = Hut(c.cell)->GetComponent<DefendersSpawner>();
        EXPECT_EQ(spawner->spawnerName, c.spawner) << c.cell;
        GameObject* expected = c.opens ? builder->Roads()[static_cast<std::size_t>(c.opens - 1)].Get() : nullptr;
        EXPECT_EQ(spawner->pathOpenObject.Get(), expected) << c.cell;
        // Road 2 starts hidden in all cases, even where no hut opens it.
        EXPECT_FALSE(builder->Roads()[1].Get()->activeSelf());
    }
}

TEST_F(LevelBuilderTest, RoadTilesFollowNeighboursAndGatesMarkTheNextRoad) {
    // Top row: a road-1 cell whose left neighbour is road 2, then a lone cell.
    ASSERT_TRUE(Build({{"", "", "", "2", "1", "", "1"}, {"", "", "", "", "1", "t", ""}}));
    // Column c5 is x 0 and the upper row is y 0 here, so c4 is x -1, c7 is x 2 and the lower row
    // is y -1. A road cell's tile goes to the map of its own road, which is why road 2 is looked
    // up in another map.
    EXPECT_EQ(RoadMap(1).GetTile({0, 0, 0}), "X");   // top row, number to the left
    EXPECT_EQ(RoadMap(2).GetTile({-1, 0, 0}), "V");  // top row, nothing left
    EXPECT_EQ(RoadMap(1).GetTile({2, 0, 0}), "V");
    EXPECT_EQ(RoadMap(1).GetTile({0, -1, 0}), "V");  // number above
    // Props go to the tile map on the huts' parent and not to a road's map.
    EXPECT_EQ(hutMap->GetTile({1, -1, 0}), "tree");
    // The gate of road 2 hangs under road 1 at the road-1 cell (i 1, j 4).
    GameObject& road1 = *builder->Roads()[0].Get();
    ASSERT_EQ(road1.transform().childCount(), 1);
    const Vector3 fence = road1.transform().GetChild(0)->localPosition();
    // Both offsets are half of the 0.75 cell.
    EXPECT_FLOAT_EQ(fence.x, -0.375f);
    EXPECT_FLOAT_EQ(fence.y, 0.375f);
    EXPECT_EQ(road1.transform().GetChild(0)->gameObject().GetComponent<Engine::SpriteRenderer>()->sprite, "fenceR");
}

TEST_F(LevelBuilderTest, HutsRegisterBottomRowFirstLeftToRightThenTheBoss) {
    ASSERT_TRUE(Build({{"h1", "", "", "", "", "", "", "", "h3"},
                       {"1", "", "", "", "", "", "", "", "1"},
                       {"h9", "1", "", "", "h2", "", "", "", "h4"}}));
    std::vector<std::string> order;
    for (const auto& p : nav->PositionProviders()) order.push_back(p.Get()->gameObject().Name());
    // The order does not follow the table, which stores the top row first: the bottom row's h9, h2
    // and h4 come before h1 and h3 above. The boss closes the list.
    EXPECT_EQ(order, (std::vector<std::string>{"h9", "h2", "h4", "h1", "h3", "Boss"}));
    // A second build yields the same content, not twice as much.
    ASSERT_TRUE(builder->BuildNew(LevelBuilder::LayoutTableName(false, "T")));
    // Five huts, and six providers with the boss. A build that did not clear first would leave ten
    // huts.
    EXPECT_EQ(huts->transform().childCount(), 5);
    EXPECT_EQ(nav->PositionProviders().size(), 6u);
}

// The first fighter of a team fights the oldest live monster of the hut, and
// as monsters fall that one stands on any spot of the wave; a hero alone (or
// a team whose first one fell) stood idle beside a monster out of its reach.
TEST_F(LevelBuilderTest, TheFirstTwoMeleePlacesOfAHutReachEveryMonsterOfAWave) {
    // Replaces the fixture's table before Build opens the database. The icon Hut1 leads away from
    // the fixture's own hut template, which adds just a sprite and a spawner, to one with real
    // melee places and defend spots.
    folder.Write("tables/Levels.csv", "LevelId,SlotId,SlotBuldingIcon\n1,1,Hut1\n");
    RegisterBattleTemplates(rt);
    ASSERT_TRUE(Build({{"", "", "", "", "h1"}, {"", "", "", "", "1"}, {"", "", "", "", "1"}}));
    GameObject* hut = Hut("h1");
    ASSERT_NE(hut, nullptr);
    PositionHolder* melee = hut->GetComponent<PositionProvider>()->MelePositionHolder();
    DefendPoint* spots = hut->GetComponent<DefendersSpawner>()->defPoint.Get();
    ASSERT_TRUE(melee && spots);
    ASSERT_GE(melee->Slots().size(), 2u);

    GameObject* hero = GameObject::Create("Hero");
    UnitTemplates::BuildUnit(*hero, UnitTemplates::HeroSpec(""));
    GameObject* monster = rt.Instantiate("mobs/goblin", {0, 0, 0});
    ASSERT_TRUE(monster);
    // Two circles touch while their centres are no farther apart than the sum of their radii, so
    // this is the greatest distance at which the hero's attack circle still meets the monster.
    const float reach =
        hero->transform().Find("MeleeAttack")->gameObject().GetComponent<Engine::CircleCollider2D>()->radius +
        monster->GetComponent<Engine::CircleCollider2D>()->radius;
    constexpr float kArrival = 0.1f;  // a walk ends this near its place
    // Waves of 1, 2 and 3 monsters against two places give 2 * (1 + 2 + 3) = 12 distances to
    // check.
    for (int wave = 1; wave <= 3; ++wave) {
        GameObject* row = GameObject::Create("Row", &hut->transform());
        // A separate row of spots is put where the hut's own stands, so that it can be sized per
        // wave without changing the hut's.
        row->transform().SetLocalPosition(spots->transform().localPosition());
        DefendPoint* point = row->AddComponent<DefendPoint>();
        point->SetPoints(wave);
        for (std::size_t place = 0; place < 2; ++place)
            for (int spot = 0; spot < wave; ++spot) {
                const Vector3 a = melee->Slots()[place].Get()->transform().position();
                const Vector3 b = point->GetFreeDefendPosition(spot).position();
                // The arrival distance is added for the worst case, a hero who stops short on the
                // side away from the monster.
                EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y) + kArrival, reach)
                    << "wave of " << wave << ", place " << place << ", spot " << spot;
            }
        Engine::Object::DestroyImmediate(row);
    }
}

TEST_F(LevelBuilderTest, BrokenLayoutsFailWithOneErrorAndLeaveTheSceneEmpty) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> rows;
        int columns;
        const char* fragment;
    };
    // The header without c9 breaks the nine columns, slot 5 has no icon row, and 1000000 is over
    // kMaxRoads, 64. "bush" is a prop of the art set, yet its "h" makes the cell count as a hut,
    // so it fails instead of placing the prop tile.
    const Case cases[] = {
        {"too few columns", {{"", "", "", "", "1"}}, 8, "no column c9"},
        {"no road", {{"", "", "", "", "t"}}, 9, "has no road"},
        {"no icon row", {{"", "", "", "", "h5"}, {"", "", "", "", "1"}}, 9, "no icon row"},
        {"prop text with h", {{"", "", "", "", "bush"}, {"", "", "", "", "1"}}, 9, "hut bush"},
        {"absurd road number", {{"", "", "", "", "1000000"}}, 9, "names road"},
    };
    for (const Case& c : cases) {
        Engine::LogCapture log;
        EXPECT_FALSE(Build(c.rows, c.columns)) << c.what;
        EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 1) << c.what;
        EXPECT_EQ(log.CountContaining(c.fragment), 1) << c.what;
        // The emptiness checks matter as much as the error: a failed build may not leave huts,
        // roads or ground behind.
        EXPECT_EQ(huts->transform().childCount(), 0) << c.what;
        EXPECT_EQ(roads->transform().childCount(), 0) << c.what;
        EXPECT_EQ(highlight->TileCount(), 0) << c.what;
    }
    Engine::LogCapture log;
    builder->levelCode = "Missing";
    EXPECT_FALSE(builder->Build());
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
    // Level 2 has an icon for slot 1, and its template is registered here. If level 3 wrongly fell
    // back to that row, the build could succeed, so the failure has to come from the missing rows.
    rt.RegisterTemplate("Huts/Other", [](GameObject&) {});
    builder->level = 3;
    builder->levelCode = "T";
    EXPECT_FALSE(Build({{"", "", "", "", "h1"}, {"", "", "", "", "1"}}));  // level 3 has no rows
}

TEST_F(LevelBuilderTest, IconRowsFollowTheRunningLevelMatch) {
    // The layout has no huts; the call is needed because it gives the builder the tables that
    // GetHutName reads.
    Build({{"", "", "", "", "1"}});
    EXPECT_EQ(builder->GetHutName("1"), "Hut");
    EXPECT_EQ(builder->GetHutName("3"), "Hut");  // LevelId 0 keeps level 1's match
    // The level is changed without a new build, so the lookup must use the current value at each
    // call. Slot 2 is then empty instead of falling back to level 1's "Hut".
    builder->level = 2;
    EXPECT_EQ(builder->GetHutName("1"), "Other");
    EXPECT_EQ(builder->GetHutName("2"), "");
}

}  // namespace
