/*
 * Tests the weighted draw and the slot controller on small hand-built configurations, checking
 * states, log messages and saved data. The draw tests fill boxes directly, while the slot tests
 * share a fixture that owns the config, starts a controller on a new object and collects the
 * rewards it reports. A restart is acted out by destroying the controller's object and starting
 * another, with the config changed in between where needed. Opening times are checked by moving
 * the scene's clock by hand and then giving the timer a frame.
 */
#include "kit_extras/LootBoxController.h"

#include "kit/Persistence.h"
#include "kit_extras/ExtrasTestScene.h"
#include "platform/core/Random.h"

#include <map>

using namespace WickerTools;
using Engine::LogCapture;
using Engine::LogLevel;
using Wicker::Item;
using EState = LootBoxData::EState;

namespace {

std::shared_ptr<Item> Reward(const char* id, int amount, int max) {
    // Amount and max are the two ends of the rolled amount, so Reward("C", 2, 5) yields between 2
    // and 5 of C per draw.
    return std::make_shared<Item>("R", id, amount, max);
}

TEST(GachaTest, RunningTotalsDecideTheDraw) {
    GachaBox box;
    // Weights 1, 0 and 3 give running totals 1, 1 and 4. Roll 0 falls to A and rolls 1 to 3 to C;
    // B adds nothing to the total, so no roll can land on it.
    box.InitBoxWithData({"b", {{Reward("A", 1, 1), 1}, {Reward("B", 1, 1), 0}, {Reward("C", 2, 5), 3}}});
    EXPECT_EQ(box.totalWeight, 4);
    const char* expected[] = {"A", "C", "C", "C"};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(box.EntryFor(r)->item->id, expected[r]) << r;
    // The fixed seed makes the counts repeatable. By weight, 400 draws come to about 100 A and 300
    // C, and the bounds of 60 and 240 leave room for chance.
    Engine::Random::InitState(7);
    std::map<std::string, int> counts;
    for (const Item& i : box.OpenBox(400)) {
        ++counts[i.id];
        if (i.id == "C") {
            EXPECT_TRUE(i.amount >= 2 && i.amount <= 5);
        }
        // A drawn item carries its rolled amount and no range, so max is back to 0.
        EXPECT_EQ(i.max, 0);
    }
    EXPECT_EQ(counts.count("B"), 0u);
    EXPECT_GT(counts["A"], 60);
    EXPECT_GT(counts["C"], 240);
}

TEST(GachaTest, MultiBoxesPossibleRewardsAndEmptyBoxes) {
    GachaConfigSO config;
    // The second "b" is refused with an error and the first stays in use. Its list names A twice
    // with different ranges and ends with an entry that has no item.
    config.boxes = {{"b", {{Reward("A", 1, 3), 1}, {Reward("A", 2, 6), 1}, {Reward("C", 1, 1), 1}, {nullptr, 1}}},
                    {"b", {}}};
    config.multiBoxes = {{"m", {Item("", "b", 2, 5)}}};
    LogCapture log;
    config.OnEnable();
    EXPECT_TRUE(log.Has(LogLevel::Error, "Unable to adddd box data! b"));
    GACHA* gacha = nullptr;
    Engine::Runtime rt;
    gacha = Engine::GameObject::Create("g")->AddComponent<GACHA>();
    gacha->Init(&config);
    const auto possible = gacha->GetPossibleReward("b");
    ASSERT_TRUE(possible);
    // Entries for the same item are merged into one range: A with 1 to 3 and A with 2 to 6 become
    // 1 to 6. The entry without an item is left out.
    EXPECT_EQ(*possible, (std::vector<Item>{Item("R", "A", 1, 6), Item("R", "C", 1, 1)}));
    EXPECT_FALSE(gacha->OpenBox("nope", 1));
    Engine::Random::InitState(3);
    std::map<size_t, int> sizes;
    for (int i = 0; i < 200; ++i) ++sizes[gacha->OpenMultiBox("m").size() + 0];
    // Only the upper bound can be checked, because a null draw shortens the list: four openings
    // with one null draw give three items.
    for (const auto& [n, count] : sizes) EXPECT_TRUE(n <= 4) << n;  // 2..4 openings, null draws left out
    EXPECT_TRUE(gacha->OpenMultiBox("ghost").empty());
    GachaBox empty;
    empty.InitBoxWithData({"e", {}});
    EXPECT_FALSE(empty.GenerateReward());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Rewards are null!"));
    GachaBox zero;
    zero.InitBoxWithData({"z", {{Reward("Z", 4, 9), 0}}});
    // With a total weight of 0 no entry can win, so the error is logged and the authored item is
    // expected, its range 4 to 9 still unrolled.
    EXPECT_EQ(zero.GenerateReward(), Item("R", "Z", 4, 9));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Couldn't generate reward by weight!"));
}

class LootBoxTest : public ExtrasTestScene {
protected:
    LootBoxTest() {
        config.lootBoxes = {Box("wood", 60), Box("SUPPLY_daily", 100), Box("iron", 60)};
        // A table with one certain reward takes chance out of the slot tests: two draws always
        // give two items.
        config.GACHAData.boxes = {{"loot", {{Reward("coin", 1, 1), 1}}}};
        config.storeDataSettings.simultaneousOpeningBoxesCount = 1;
        // The supply box holds slot 0, which leaves slots 1 to 3 free for ordinary boxes.
        config.storeDataSettings.slots = {std::make_shared<LootBoxData>(Box("SUPPLY_daily", 0)), nullptr, nullptr,
                                          nullptr};
    }
    static LootBoxData Box(const char* id, int seconds) {
        LootBoxData b;
        b.id = id;
        // The last two values are the seconds elapsed and the seconds the opening takes.
        b.openConditions = Item("", "", 0, seconds);
        b.gachaId = "loot";
        b.rewardAmount = 2;
        return b;
    }
    LootBoxController* Start() {
        controller = Engine::GameObject::Create("boxes")->AddComponent<LootBoxController>();
        // The config and the reward listener are set before BeginPlay, which needs the config to
        // fill the slots.
        controller->data = &config;
        controller->e_onLootBoxOpenReward +=
            [this](const LootBoxData& b, int, const std::vector<Item>& r) { rewards.emplace_back(b.id, r.size()); };
        controller->BeginPlay();
        return controller;
    }
    // The controller keeps a pointer to this config, so an edit made here is seen by the next
    // controller that starts.
    LootBoxConfigSO config;
    // After a test destroys the object, this pointer is stale until Start sets it again.
    LootBoxController* controller = nullptr;
    std::vector<std::pair<std::string, size_t>> rewards;
};

TEST_F(LootBoxTest, NewStoreStartsSupplyBoxesReadyAndOrdinaryBoxesWalkTheirStates) {
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Init new Loot boxes store for player!"));
    ASSERT_EQ(controller->playerBoxes.slots.size(), 4u);
    // With nothing saved yet, the supply box is ready at once instead of first running its opening
    // time.
    EXPECT_EQ(controller->GetMyBox(0)->state, EState::READY_TO_OPEN);
    EXPECT_EQ(controller->FreeSlotsAmount(), 3);

    const int slot = controller->AddBox("WOOD");  // other letter case
    ASSERT_EQ(slot, 1);
    EXPECT_EQ(controller->GetMyBox(1)->state, EState::NEW);
    // The same call does a different step in each state: NEW becomes IDLE, IDLE starts opening,
    // OPENING takes the amount as seconds to skip, and READY_TO_OPEN is drawn and leaves the slot.
    controller->BoxAction(1, 0);
    EXPECT_EQ(controller->GetMyBox(1)->state, EState::IDLE);
    controller->BoxAction(1, 0);
    EXPECT_EQ(controller->GetMyBox(1)->state, EState::OPENING);
    controller->BoxAction(1, 30);  // speed-up
    // The 30 seconds skipped and the 29.5 passed make 59.5 of the 60 needed, and the box is still
    // expected to be ready after one frame.
    clock.AdvanceSeconds(29.5);
    controller->ToggleTickCoroutine(true);
    Frames(1);
    EXPECT_EQ(controller->GetMyBox(1)->state, EState::READY_TO_OPEN);
    controller->BoxAction(1, 0);
    EXPECT_EQ(controller->GetMyBox(1), nullptr);
    EXPECT_EQ(rewards, (std::vector<std::pair<std::string, size_t>>{{"wood", 2}}));

    controller->OpenSlot(0, false);  // supply: drawn and restarted in place
    EXPECT_EQ(controller->GetMyBox(0)->state, EState::OPENING);
    EXPECT_EQ(rewards.size(), 2u);
}

// The device clock moved back while a box opens: the progress holds at zero
// and counts on from there, never negative.
TEST_F(LootBoxTest, AClockMovedBackRestartsTheOpeningFromNow) {
    Start();
    const int slot = controller->AddBox("wood");
    controller->BoxAction(slot, 0);
    controller->BoxAction(slot, 0);
    ASSERT_EQ(controller->GetMyBox(slot)->state, EState::OPENING);
    // The timer is switched off again after its frame, so that the next pass can switch it on
    // without the "already running" error.
    const auto tick = [&] {  // one pass of the timer
        controller->ToggleTickCoroutine(true);
        Frames(1);
        controller->ToggleTickCoroutine(false);
    };
    clock.AdvanceSeconds(20);
    tick();
    EXPECT_EQ(controller->GetMyBox(slot)->openConditions.amount, 20);
    // A day back would make the elapsed time 20 - 86400 = -86380 seconds; it is held at 0 and the
    // box stays in OPENING.
    clock.AdvanceSeconds(-86'400);
    tick();
    EXPECT_EQ(controller->GetMyBox(slot)->openConditions.amount, 0);
    EXPECT_EQ(controller->GetMyBox(slot)->state, EState::OPENING);
    // Sixty seconds from the moved clock are enough, which shows that the start time was moved
    // too. With the old start time the box would need another day.
    clock.AdvanceSeconds(60);
    tick();
    EXPECT_EQ(controller->GetMyBox(slot)->state, EState::READY_TO_OPEN);
}

TEST_F(LootBoxTest, OpeningLimitHoldsForOrdinaryBoxesOnly) {
    Start();
    // StartOpen also takes a NEW box, without the idle step in between.
    controller->StartOpen(controller->AddBox("wood"));
    const int second = controller->AddBox("iron");
    LogCapture log;
    controller->StartOpen(second);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Simultaneous opening boxes limit reached!"));
    EXPECT_EQ(controller->GetMyBox(second)->state, EState::NEW);
    // The one allowed opening is taken by "wood", yet the supply box starts. Passing false counts
    // it as well, hence 2.
    controller->StartOpen(0);
    EXPECT_EQ(controller->GetMyBox(0)->state, EState::OPENING);
    EXPECT_EQ(controller->OpeningBoxAmount(false), 2);
    // Slot 3 exists but is empty, while slot 9 below is outside the layout; each case has its own
    // error.
    controller->StartOpen(3);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Unablet o fidn box in slot! 3"));
    EXPECT_EQ(controller->GetMyBox(9), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "GetMyBox -> Bad Parameters!"));
    EXPECT_EQ(controller->AddBox("gold"), -1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Unable to find loot box by UID: gold"));
    // This box takes slot 3, the last free one, so the next AddBox has to fail with -1.
    controller->AddBox("wood");
    EXPECT_EQ(controller->AddBox("wood"), -1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "There is no free slot!"));
}

TEST_F(LootBoxTest, StoredBoxesSurviveARestart) {
    Start();
    controller->AddBox("wood");
    controller->playerBoxes.slots[2] = std::make_shared<LootBoxData>();  // a record with an empty id
    controller->Save();
    // A record with an empty id is treated in two ways: the search for a free slot accepts slot 2,
    // while the free amount counts just the null slot 3.
    EXPECT_EQ(controller->FreeSlotIndex(), 2);
    EXPECT_EQ(controller->FreeSlotsAmount(), 1);
    const std::string saved = Engine::PlayerPrefs::GetString("LootBoxesSaveKey_cr");
    EXPECT_FALSE(saved.empty());

    // Index 1 is the "SUPPLY_daily" definition. The change is made between the two runs, so only a
    // box refreshed from its definition can show 5.
    config.lootBoxes[1].rewardAmount = 5;
    Engine::Object::DestroyImmediate(&controller->gameObject());
    LogCapture log;
    Start();
    EXPECT_FALSE(log.Has(LogLevel::Warning, "Init new Loot boxes store for player!"));
    EXPECT_EQ(controller->GetMyBox(1)->id, "wood");  // kept as it was
    EXPECT_EQ(controller->GetMyBox(1)->state, EState::NEW);
    EXPECT_EQ(controller->GetMyBox(0)->rewardAmount, 5);  // supply box takes the new definition
    EXPECT_EQ(controller->GetMyBox(0)->state, EState::READY_TO_OPEN);

    // The layout now has three slots and the saved store four. The mismatch discards the saved
    // store, and "wood" in slot 1 goes with it.
    config.storeDataSettings.slots.pop_back();
    Engine::Object::DestroyImmediate(&controller->gameObject());
    Start();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Init new Loot boxes store for player!"));
    EXPECT_EQ(controller->GetMyBox(1), nullptr);
}

TEST_F(LootBoxTest, SupplySlotWithoutDefinitionKeepsItsPlace) {
    config.storeDataSettings.slots = {nullptr, std::make_shared<LootBoxData>(Box("SUPPLY_gone", 0))};
    Start();
    // A supply box with no matching definition becomes an empty slot rather than being dropped, so
    // the slot indexes still match the layout.
    EXPECT_EQ(controller->playerBoxes.slots.size(), 2u);
    EXPECT_EQ(controller->GetMyBox(1), nullptr);
}

TEST_F(LootBoxTest, TimerHandleIsClearedWhenTheRoutineEnds) {
    Start();
    LogCapture log;
    // BeginPlay does not start the timer, so switching it off right after the start is an error.
    controller->ToggleTickCoroutine(false);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Unable to stop coroutine: Tick Coroutine is not running!"));
    controller->ToggleTickCoroutine(true);
    controller->ToggleTickCoroutine(true);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Tick Coroutine is already running!"));
    // Deactivating the object ends the routine. A handle left set would make the later
    // ToggleTickCoroutine(true) refuse to start as already running.
    controller->gameObject().SetActive(false);
    Frames(2);
    EXPECT_FALSE(controller->TickRunning());
    controller->gameObject().SetActive(true);
    controller->ToggleTickCoroutine(true);
    EXPECT_TRUE(controller->TickRunning());
}

}  // namespace
