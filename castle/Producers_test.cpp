/*
 * Drives the mill and the forge through their displays on a device clock that moves only when a
 * test says so. A test puts the building's slot in the save, makes the producer, runs a frame so
 * that the fill starts, moves the clock and taps with Get. It then checks what reached the save,
 * the stored start in PlayerPrefs, the two marks and the analytics. The mill's rate is the static
 * CastleView::manaMill, and the popups land in a static list, so the fixture sets the first and
 * clears the second for each test.
 */
#include "castle/CastleManaView.h"
#include "castle/CastleView.h"
#include "castle/ForgeItemView.h"
#include "castle/ItemForgeGenerator.h"
#include "castle/ManaMillGenerator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/GameDataBase.h"
#include "platform/ui/TextLabel.h"
#include "services/ServicesFixture.h"
#include "shell/ui/FeedbackType.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/Widget.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The reward popup as a window that records what it was opened with.
class HWFeedback : public Widget {
public:
    // Static because the windows are made from a template and the tests hold no pointer to them.
    // The fixture's constructor empties it, so that popups of an earlier test are not counted.
    static inline std::vector<ObjectArray> opened;
    void Init(const ObjectArrayPtr& param) override {
        if (param) opened.push_back(*param);
    }
};

// The mill and the forge on a manual device clock, each with its display.
class ProducersTest : public ServicesFixture {
protected:
    ProducersTest() {
        Engine::Log::SetEcho(false);
        MakeAnalytics();
        HWFeedback::opened.clear();
        // The rate is static, so the mill can run here without a CastleView: 3 mana a second. The
        // destructor sets it back to 0, as the value outlives the fixture.
        CastleView::manaMill = 3;
        rt.RegisterTemplate("HWFeedback", [](Engine::GameObject& root) { root.AddComponent<HWFeedback>(); });
        auto* ui = Engine::GameObject::Create("UI")->AddComponent<UIHandler>();
        ui->_windowsPrefabs = {"HWFeedback"};
    }
    ~ProducersTest() override { CastleView::manaMill = 0; }

    // Puts the generator and its display on one object, with the marks as children so that each
    // can be shown or hidden alone. Callers run a frame before moving the clock; the time that
    // passes is then counted from the start of the fill.
    template <class Generator, class View>
    std::pair<Generator*, View*> Make(const char* name) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        auto* generator = go->AddComponent<Generator>();
        auto* view = go->AddComponent<View>();
        view->_coinGenerator = go->AddComponent<Engine::Image>();
        view->_timer = Engine::GameObject::Create("Timer", &go->transform());
        view->_coin = Engine::GameObject::Create("Coin", &go->transform());
        return {generator, view};
    }
    // The amount label is added here and not in Make, since Make also serves the forge, whose
    // display is built without one.
    std::pair<ManaMillGenerator*, CastleManaView*> Mill() {
        auto made = Make<ManaMillGenerator, CastleManaView>("Mill");
        Engine::GameObject* label = Engine::GameObject::Create("Amount", &made.second->transform());
        made.second->_coinAccumulated = label->AddComponent<Engine::TextLabel>();
        return made;
    }
    // Two frames give the display a frame after the generator has counted, whichever of them
    // updates first. Negative seconds set the clock back.
    void Later(double seconds) {
        clock_.AdvanceSeconds(seconds);
        Frames(2);
    }
    static bool Shown(const Engine::Ref<Engine::GameObject>& mark) { return mark->activeSelf(); }
};

// The amount is seconds * 3 * (skin + 1), with the seconds capped at 21600. So 100 s with skin 2
// give 100 * 3 * 3 = 900, eight hours give 21600 * 3 = 64800, and six hours with skin 1 give 21600
// * 3 * 2 = 129600.
TEST_F(ProducersTest, TheMillCountsSecondsTimesRateAndSkinUpToSixHours) {
    struct Case {
        double seconds;
        int skin;
        int mana;
    };
    for (const Case& c : {Case{100, 0, 300}, Case{8 * 3600, 0, 64800}, Case{100, 2, 900}, Case{6 * 3600, 1, 129600}}) {
        SCOPED_TRACE(c.seconds);
        saver.savedSlots = {SavedSlot("Mill", 0)};
        saver.savedSlots[0].selected = c.skin;
        // The start stored by the previous case would otherwise be taken up again, and this fill
        // would count that time too.
        Engine::PlayerPrefs::DeleteKey("ManaMillGenerator");
        auto [mill, view] = Mill();
        Frames(1);
        Later(c.seconds);
        EXPECT_EQ(mill->manaGenerator, c.mana);
        EXPECT_FALSE(mill->timerMana);
        EXPECT_EQ(view->_coinAccumulated->text(), std::to_string(c.mana));
        EXPECT_TRUE(Shown(view->_coin));
        EXPECT_FALSE(Shown(view->_timer));
        // Removed at once, so that two mills never run on the same stored key when the next case
        // makes its own.
        Engine::Object::DestroyImmediate(&mill->gameObject());
    }
}

// The mana is kept in the save's xp: 5 + 95 seconds at 3 a second add 300 to the 7 already there.
TEST_F(ProducersTest, ATapCollectsTheManaIntoTheSaveAndStartsOver) {
    saver.savedSlots = {SavedSlot("Mill", 0)};
    saver.xp = 7;
    saver.soft = 40;
    auto [mill, view] = Mill();
    Frames(1);
    Later(5);
    EXPECT_TRUE(Shown(view->_timer));  // ready only after 10 s
    EXPECT_FALSE(Shown(view->_coin));
    Later(95);
    view->Get();
    EXPECT_EQ(saver.xp, 307);
    const nlohmann::json got = LastParams("currencyget");
    EXPECT_EQ(got.value("placement", ""), "Mill");
    EXPECT_EQ(got.value("value", ""), "300");
    EXPECT_EQ(mill->manaGenerator, 0);
    EXPECT_TRUE(mill->timerMana);
    // The start is stored: a new scene's mill goes on from it.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ManaMillGenerator"),
              Engine::DeviceClock::TicksText(Engine::DeviceClock::NowTicks()));
    // The second mill can learn of the fill only from the stored start: 20 s at 3 a second make
    // 60.
    Engine::Object::DestroyImmediate(&mill->gameObject());
    clock_.AdvanceSeconds(20);
    auto [again, againView] = Mill();
    Frames(1);
    EXPECT_EQ(again->manaGenerator, 60);
}

TEST_F(ProducersTest, AClockSetBackGivesNothingAndATapRestartsTheFill) {
    saver.savedSlots = {SavedSlot("Mill", 0)};
    auto [mill, view] = Mill();
    Frames(1);
    // Now is an hour before the stored start, so the elapsed time is negative and must count as
    // nothing instead of taking mana away.
    Later(-3600);
    EXPECT_EQ(mill->manaGenerator, 0);
    EXPECT_FALSE(Shown(view->_timer));  // nothing fills: both marks hidden
    EXPECT_FALSE(Shown(view->_coin));
    // The tap pays nothing but moves the start to the present time. Without that the next 100 s
    // would still lie before the old start and give 0.
    view->Get();
    EXPECT_EQ(saver.xp, 0);
    Later(100);
    EXPECT_EQ(mill->manaGenerator, 300);  // counted from the tap
}

// The save has no slot for either building. Seven hours is longer than a full fill, so the empty
// result comes from the missing slots and not from too short a wait.
TEST_F(ProducersTest, WithoutItsBuildingAProducerIdlesAndItsDisplayHidesBothMarks) {
    auto [mill, millView] = Mill();
    auto [forge, forgeView] = Make<ItemForgeGenerator, ForgeItemView>("Forge");
    Frames(1);
    Later(7 * 3600);
    EXPECT_EQ(mill->manaGenerator, 0);
    for (const auto* marks : {&millView->_timer, &millView->_coin, &forgeView->_timer, &forgeView->_coin})
        EXPECT_FALSE(Shown(*marks));
    // With no start stored, the time before a building is bought cannot be paid out once it
    // stands.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("ManaMillGenerator"));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("ItemForgeGenerator"));
}

TEST_F(ProducersTest, ABadStoredStartReadsAsUnsetAndIsLogged) {
    saver.savedSlots = {SavedSlot("Mill", 0), SavedSlot("Forgery", 0)};
    // Two kinds of bad value: a text that is no number, and a number below zero.
    Engine::PlayerPrefs::SetString("ManaMillGenerator", "yesterday");
    Engine::PlayerPrefs::SetString("ItemForgeGenerator", "-5");
    // Must exist before the producers are made, as they read their stored starts in the first
    // frame.
    Engine::LogCapture log;
    auto [mill, millView] = Mill();
    Make<ItemForgeGenerator, ForgeItemView>("Forge");
    Frames(1);
    EXPECT_EQ(log.CountContaining("\"ManaMillGenerator\" holds no date"), 1);
    EXPECT_EQ(log.CountContaining("\"ItemForgeGenerator\" holds no date"), 1);
    const std::string now = Engine::DeviceClock::TicksText(Engine::DeviceClock::NowTicks());
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ManaMillGenerator"), now);  // a new fill from now
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ItemForgeGenerator"), now);
    EXPECT_EQ(mill->manaGenerator, 0);
}

// Any tap restarts the six hours. The first one comes at five hours, so at ten hours in all only
// five count, and the item is ready one hour and one second later.
TEST_F(ProducersTest, TheForgeReadiesOneItemEverySixHoursAndAnEarlyTapStartsOver) {
    saver.savedSlots = {SavedSlot("Forgery", 0)};
    auto [forge, view] = Make<ItemForgeGenerator, ForgeItemView>("Forge");
    Frames(1);
    Later(5 * 3600);
    EXPECT_TRUE(Shown(view->_timer));
    EXPECT_NEAR(view->_coinGenerator->fillAmount(), 5.0f / 6, 1e-4f);
    view->Get();  // at five hours: nothing, and six more to wait
    EXPECT_TRUE(saver.inventory.empty());
    EXPECT_TRUE(HWFeedback::opened.empty());
    Later(5 * 3600);
    EXPECT_TRUE(forge->timerMana);

    Later(3600 + 1);
    EXPECT_FALSE(Shown(view->_timer));
    EXPECT_TRUE(Shown(view->_coin));
    // A fixed seed makes the drawn item the same on each run; ResetState at the end keeps the seed
    // from reaching other tests.
    Engine::Random::InitState(5);
    view->Get();
    ASSERT_EQ(saver.inventory.size(), 1u);
    const std::string item = saver.inventory[0];
    EXPECT_NE(std::find(ItemForgeGenerator::kItems.begin(), ItemForgeGenerator::kItems.end(), item),
              ItemForgeGenerator::kItems.end());
    ASSERT_EQ(HWFeedback::opened.size(), 1u);
    EXPECT_EQ(std::any_cast<FeedbackType>(HWFeedback::opened[0][0]), FeedbackType::ITEM);
    EXPECT_EQ(std::any_cast<std::string>(HWFeedback::opened[0][1]), item);
    const nlohmann::json got = LastParams("item_get");
    EXPECT_EQ(got.value("placement", ""), "Castle");
    // The item's text carries its name before the first bar, and only that part is reported.
    EXPECT_EQ(got.value("item_name", ""), item.substr(0, item.find('|')));
    view->Get();  // the next tap right after: no second item
    EXPECT_EQ(saver.inventory.size(), 1u);
    Engine::Random::ResetState();
}

TEST_F(ProducersTest, UpgradingTheMillCollectsItsManaAtTheOldRate) {
    Engine::GameDataBase db(std::filesystem::path(WICKER_SOURCE_DIR) / "data" / "tables");
    saver.savedSlots = {SavedSlot("Castle", 3), SavedSlot("Mill", 0)};
    Engine::GameObject* go = Engine::GameObject::Create("Castle");
    // Inactive until the tables are set, so that the castle does not start up without them.
    go->SetActive(false);
    auto* castle = go->AddComponent<CastleView>();
    castle->dataBase = &db;
    go->SetActive(true);
    auto [mill, view] = Mill();
    Frames(1);
    // The later checks are relative to the rate read here, so they hold for other numbers in the
    // tables as long as this level gives some mana.
    const int rate = CastleView::manaMill;
    ASSERT_GT(rate, 0);
    Later(100);
    ASSERT_TRUE(castle->Buy("Mill"));
    // The purchase must collect before it raises the rate; in the other order these 100 s would be
    // paid at the new one.
    EXPECT_EQ(saver.xp, 100 * rate);
    EXPECT_GT(CastleView::manaMill, rate);
    EXPECT_EQ(mill->manaGenerator, 0);
}

}  // namespace
