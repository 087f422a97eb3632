/*
 * Checks how AiBehavior switches states, how the transition rows of AiState are matched and when
 * AiStateIdle sends its Alone trigger. RecState writes its enters and exits into a shared list, so
 * a test can compare both the calls and their order. The fixture builds a unit with states a and
 * b, a being the default. Its Start runs one step and clears the lines from it, which leaves a
 * test with only the switches it causes itself.
 */
#include "battle/AiBehavior.h"

#include "battle/AiStateIdle.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

using Lines = std::vector<std::string>;

// Writes "<name> exit|enter <prev> <new>" for every switch.
class RecState : public AiState {
public:
    RecState(std::string n, Lines* out) : name_(std::move(n)), out_(out) {}
    void OnStateEnter(AiState* p, AiState* n) override { Add("enter", p, n); }
    void OnStateExit(AiState* p, AiState* n) override { Add("exit", p, n); }
    const std::string& Label() const { return name_; }

private:
    void Add(const char* what, AiState* p, AiState* n) {
        // Tells three cases apart: a RecState gives its own name, another kind of state gives "?",
        // and no state gives "-".
        auto label = [](AiState* s) {
            auto* rec = dynamic_cast<RecState*>(s);
            return rec ? rec->name_ : std::string(s ? "?" : "-");
        };
        out_->push_back(name_ + " " + what + " " + label(p) + " " + label(n));
    }
    std::string name_;
    // Not owned; the list has to be alive whenever a switch is recorded.
    Lines* out_;
};

class AiBehaviorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        rt.RegisterScene("S", [](Scene&) {});
        rt.LoadSceneNow("S");
        unit = GameObject::Create("unit");
        host = unit->AddComponent<AiBehavior>();
        // Both states are added before any step, so the host finds them when its Start collects
        // the states.
        a = unit->AddComponent<RecState>("a", &lines);
        b = unit->AddComponent<RecState>("b", &lines);
        host->defaultState = a;
    }
    void Start() {
        rt.Step(0.02f);
        lines.clear();
    }
    Runtime rt;
    Lines lines;
    GameObject* unit = nullptr;
    AiBehavior* host = nullptr;
    RecState* a = nullptr;
    RecState* b = nullptr;
};

// Start points previousState and currentState at the default before it switches, which is why a is
// told to exit to itself before it is entered.
TEST_F(AiBehaviorTest, StartEntersDefaultWithExitFirstAndOnlyCurrentStateRuns) {
    rt.Step(0.02f);
    EXPECT_EQ(lines, (Lines{"a exit a a", "a enter a a"}));
    EXPECT_TRUE(host->Inited);
    EXPECT_TRUE(a->enabled());
    EXPECT_FALSE(b->enabled());
}

TEST_F(AiBehaviorTest, ChangeStateOrderAndSameStateAgain) {
    Start();
    host->ChangeState(b);
    EXPECT_EQ(lines, (Lines{"a exit a b", "b enter a b"}));
    EXPECT_FALSE(a->enabled());
    EXPECT_TRUE(b->enabled());
    lines.clear();
    // The request is not skipped for being the current state, so b gets another exit and enter.
    host->ChangeState(b);
    EXPECT_EQ(lines, (Lines{"b exit b b", "b enter b b"}));
    lines.clear();
    // A null state returns before either state pointer is touched, so b stays current and nothing
    // is recorded.
    host->ChangeState(nullptr);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(host->currentState.Get(), b);
}

// The foreign state is not in the host's aiStates, so the host goes to a instead. The messages
// carry the names of the owning objects, "other" and "unit", not the labels of the states.
TEST_F(AiBehaviorTest, StateOfAnotherUnitFallsBackToDefault) {
    GameObject* other = GameObject::Create("other");
    auto* foreign = other->AddComponent<RecState>("x", &lines);
    Start();
    host->ChangeState(b);
    lines.clear();
    LogCapture log;
    host->ChangeState(foreign);
    EXPECT_EQ(log.Count(LogLevel::Info, "No such state other"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Go to default state unit"), 1);
    EXPECT_EQ(lines, (Lines{"b exit b a", "a enter b a"}));
}

// The two hosts stop at different checks in Start: bare has no states and returns before its
// default is looked at, while noDefault has one state and fails on the missing default. That gives
// one error of each kind.
TEST_F(AiBehaviorTest, MissingStatesOrDefaultAreErrors) {
    LogCapture log;
    GameObject* bare = GameObject::Create("bare");
    bare->AddComponent<AiBehavior>();
    GameObject* noDefault = GameObject::Create("noDefault");
    noDefault->AddComponent<AiBehavior>();
    noDefault->AddComponent<RecState>("z", &lines);
    rt.Step(0.02f);
    EXPECT_EQ(log.Count(LogLevel::Error, "No AI states found"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "AI have no default state"), 1);
    LogCapture later;
    // Start returned before setting currentState, so the trigger is logged and dropped.
    noDefault->GetComponent<AiBehavior>()->OnTrigger(AiState::Trigger::TriggerEnter, nullptr, nullptr);
    EXPECT_EQ(later.Count(LogLevel::Info, "Current sate is null"), 1);
}

TEST_F(AiBehaviorTest, RowsFirstMatchWinsAndDamageCooldownNeverFire) {
    // The two TriggerStay rows show that order decides: b comes first and wins over a. The
    // TriggerExit row has no state, so it counts as a match but leaves the unit where it is.
    a->specificTransactions = {{AiState::Trigger::TriggerStay, b},
                               {AiState::Trigger::TriggerStay, a},
                               {AiState::Trigger::TriggerExit, nullptr}};
    Start();
    struct Case {
        AiState::Trigger trigger;
        bool matched;
    };
    // These go straight to a, because the result tells whether a row matched and the host's
    // OnTrigger does not return it. In all four cases a stays current.
    for (Case c : {Case{AiState::Trigger::Damage, false}, Case{AiState::Trigger::Cooldown, false},
                   Case{AiState::Trigger::TriggerExit, true}, Case{AiState::Trigger::TriggerEnter, false}}) {
        SCOPED_TRACE(std::string(ToString(c.trigger)));
        EXPECT_EQ(a->OnTrigger(c.trigger, nullptr, nullptr), c.matched);
        EXPECT_EQ(host->currentState.Get(), a);
    }
    host->OnTrigger(AiState::Trigger::TriggerStay, nullptr, nullptr);
    EXPECT_EQ(host->currentState.Get(), b);
}

TEST_F(AiBehaviorTest, BlockChangeDropsTriggersButNotDirectSwitches) {
    a->specificTransactions = {{AiState::Trigger::TriggerEnter, b}};
    // Set before the host starts, and a is still entered, because Start switches through
    // ChangeState.
    host->blockChange = true;
    Start();
    for (auto t : {AiState::Trigger::TriggerEnter, AiState::Trigger::TriggerStay, AiState::Trigger::TriggerExit})
        host->OnTrigger(t, nullptr, nullptr);
    EXPECT_EQ(host->currentState.Get(), a);
    host->ChangeState(b);
    EXPECT_EQ(host->currentState.Get(), b);
}

// Switching the host off disables its states but keeps currentState. Switching it on enables that
// state directly, without going through Switch, so no exit or enter is recorded.
TEST_F(AiBehaviorTest, HostOffFreezesAndOnResumesWithoutEnter) {
    Start();
    host->SetEnabled(false);
    EXPECT_FALSE(a->enabled());
    host->SetEnabled(true);
    EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(lines.empty());
}

TEST(AiStateIdleTest, AloneEveryThreeSecondsThroughRowsEvenWhenBlocked) {
    Log::SetEcho(false);
    Runtime rt;
    rt.RegisterScene("S", [](Scene&) {});
    rt.LoadSceneNow("S");
    Lines lines;
    GameObject* unit = GameObject::Create("unit");
    auto* host = unit->AddComponent<AiBehavior>();
    auto* idle = unit->AddComponent<AiStateIdle>();
    auto* other = unit->AddComponent<RecState>("other", &lines);
    host->defaultState = idle;
    // The host's OnTrigger would drop the trigger while this is set, so the switch expected below
    // shows that Alone reaches the rows by another way.
    host->blockChange = true;
    idle->specificTransactions = {{AiState::Trigger::Alone, other}};
    for (int i = 0; i < 150; ++i) rt.Step(0.02f);  // 3.0 s: not yet past
    EXPECT_EQ(host->currentState.Get(), idle);
    // Three more steps make 153 x 0.02 = 3.06 s, which is past the three seconds.
    for (int i = 0; i < 3; ++i) rt.Step(0.02f);
    EXPECT_EQ(host->currentState.Get(), other);
}

}  // namespace
