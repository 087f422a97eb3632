/*
 * Takes a won level from the choice of its rewards to the opening of the world map. SetItem must
 * run before ShowEndWindow if there are to be rewards; ShowEndWindow then stops the field and
 * starts the EndLevel coroutine, which fills and opens the window after the delay. From there the
 * buttons lead to ItemClick, PlayBonusAdvert or Next. The flags _ended, _bonusPaid and _leaving
 * make a repeated press or callback harmless. The two rewards reach the inventory by different
 * ways: AddBonus adds the second item, Next adds the boss item and then writes the save.
 */
#include "battle/VictoryController.h"

#include "battle/AiStateIdle.h"
#include "battle/AiStatePatrol.h"
#include "battle/worldmap/HWLevelsMap.h"
#include "items/HWItemInfo.h"
#include "items/InventoryUI.h"
#include "items/ItemBackSpriteProvider.h"
#include "items/ItemBonusProvider.h"
#include "items/ItemCatalogue.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "services/AdsManager.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/Widget.h"

#include <algorithm>
#include <any>
#include <memory>

namespace {

// Null when no save is published, so the callers below test it before use.
Saver* Save() { return Game::Data::saver; }

// A centred square image of kCellSize under the parent. EndLevel calls it twice per item, first
// for the background and then with that background as the parent, so the picture is drawn inside
// its cell.
Engine::Image* AddCellImage(Engine::GameObject& parent, const char* name, const Engine::Sprite& sprite) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &parent.transform());
    Engine::RectTransform::Of(*go).Place({0.5f, 0.5f}, {0, 0},
                                         {VictoryController::kCellSize, VictoryController::kCellSize});
    go->transform().SetLocalScale({1, 1, 1});
    auto* image = go->AddComponent<Engine::Image>();
    image->SetSprite(sprite);
    return image;
}

}  // namespace

VictoryController::HookSet& VictoryController::Hooks() { return Engine::SceneHeld<HookSet>(); }

// The inner lists of _listCat are the groups SetItem chooses from: the group that holds the boss
// item is left out as a whole.
VictoryController::VictoryController()
    : _list{"Necklace1", "Necklace2", "Sword2", "Armor2"},
      _listCat{{"Necklace1", "Necklace2"}, {"Sword2", "Bow2"}, {"Armor2", "Armor3"}} {}

void VictoryController::Awake() {
    instance = this;
    _uiHandler = Engine::Runtime::Current().FindObjectOfType<::UIHandler>(true);
}

void VictoryController::OnDestroy() {
    // A later controller may already have published itself in Awake; the test keeps a late
    // destruction of this one from clearing that newer reference.
    if (instance.Get() == this) instance = nullptr;
}

ItemBonusProvider& VictoryController::Provider() const {
    return bonusProvider ? *bonusProvider : ItemCatalogue::Shared().BonusProvider();
}

// Looks the name up in the item table and limits the grade to the table's range. With seven
// grades, a request for grade 7 gives 6 and a negative one gives 0. A name without an entry, or an
// entry without an item, is logged and gives no reward, so callers have to handle the empty
// result.
std::optional<ItemReward> VictoryController::Reward(std::string_view name, int grade) const {
    const ItemBonus* entry = Provider().Get(name);
    if (!entry || !entry->item) {
        Engine::Log::Error("Victory item " + std::string(name) + " is not in the item table", Name());
        return std::nullopt;
    }
    return ItemReward(entry->item, std::clamp(grade, 0, ItemBonus::kGrades - 1));
}

// Splits a string such as "Armor3|0" into name and grade and stores that as the boss reward. The
// second item is drawn from the groups without the boss item, one grade higher: for "Armor3|0"
// that is Necklace1, Necklace2, Sword2 or Bow2 at grade 1. A name found in no group leaves all
// groups open to the draw. Both results are reset first, so a repeated call never mixes old
// rewards with new ones.
void VictoryController::SetItem(const std::string& itemName) {
    items.emplace();
    adsReward = {};
    const NameDur boss = Saver::GetNameDur(itemName);
    if (std::optional<ItemReward> reward = Reward(boss.name, boss.dur)) items->push_back(*reward);
    std::vector<std::string> candidates;
    for (const std::vector<std::string>& category : _listCat)
        if (std::find(category.begin(), category.end(), boss.name) == category.end())
            candidates.insert(candidates.end(), category.begin(), category.end());
    if (candidates.empty()) return;
    // The upper bound is exclusive, so the pick is a valid index; an empty list has already
    // returned above.
    const int pick = Engine::Random::Range(0, static_cast<int>(candidates.size()));
    if (std::optional<ItemReward> second = Reward(candidates[static_cast<size_t>(pick)], boss.dur + 1))
        adsReward = *second;
}

void VictoryController::ShowEndWindow() {
    if (_ended) return;
    _ended = true;
    Engine::Log::Error("Winn", Name());
    if (ItemBackSpriteProvider* backs = ItemBackSpriteProvider::instance()) backs->gameObject().SetActive(false);
    if (::UIHandler* host = _uiHandler.Get())
        if (Widget* info = host->GetPanelNamed("HPLevelInfo")) info->Hide();
    Widget::HideHUD();
    StartCoroutine(EndLevel());
    FreezeHeroes();
}

void VictoryController::FreezeHeroes() {
    if (!Hooks().activeHeroes) return;
    for (Engine::GameObject* hero : Hooks().activeHeroes()) {
        if (!hero) continue;
        if (auto* idle = hero->GetComponent<AiStateIdle>()) {
            // Destroy takes effect later, so the state is disabled first to stop it acting in the
            // meantime.
            idle->SetEnabled(false);
            Engine::Object::Destroy(idle);
        }
        if (auto* patrol = hero->GetComponent<AiStatePatrol>()) patrol->SetEnabled(false);
        if (auto* armature = hero->GetComponentInChildren<Engine::ArmatureComponent>()) armature->Play("Win_1");
        if (auto* agent = hero->GetComponent<Engine::NavMeshAgent>()) agent->SetEnabled(false);
    }
}

// Runs as a coroutine beside FreezeHeroes. At kLastContentLevel and above it ends before the wait,
// so the window stays closed and Next is not offered.
Engine::Routine VictoryController::EndLevel() {
    const int level = Save() ? Save()->level : 0;
    if (level >= kLastContentLevel) {
        AnalyticsMediatorManager::ContentEnd();
        co_return;
    }
    co_await Engine::WaitForSeconds{kWindowDelay};
    if (Engine::GameObject* parent = itemsParent.Get()) {
        // Clears cells left in the row before filling it. Counting down keeps the remaining
        // indices valid even if a child leaves the list at once.
        for (int c = parent->transform().childCount() - 1; c >= 0; --c)
            Engine::Object::Destroy(&parent->transform().GetChild(c)->gameObject());
        // Unset items count as an empty list. The loop walks a temporary copy, which lives until
        // the loop ends.
        for (const ItemReward& entry : items ? *items : std::vector<ItemReward>{}) {
            Engine::Image* back = AddCellImage(*parent, "ItemBack", ItemBackSpriteProvider::BackOf(entry.durability));
            Engine::Image* picture =
                AddCellImage(back->gameObject(), "Item", InventoryUI::GetNearestSprite(entry.item, entry.durability));
            Bind(picture->gameObject(), entry.ItemString());
        }
    }
    // Null when there is neither a second item nor a boss item; that result chooses between the
    // two groups below.
    const ItemReward* second = adsReward.item ? &adsReward : (items && !items->empty() ? &items->front() : nullptr);
    if (Engine::Image* cell = imageAdsReward.Get()) {
        cell->gameObject().SetActive(second != nullptr);
        if (second) {
            cell->SetSprite(ItemBackSpriteProvider::BackOf(second->durability));
            Engine::Transform* first = cell->transform().childCount() > 0 ? cell->transform().GetChild(0) : nullptr;
            if (Engine::Image* picture = first ? first->gameObject().GetComponent<Engine::Image>() : nullptr)
                picture->SetSprite(InventoryUI::GetNearestSprite(second->item, second->durability));
            Bind(cell->gameObject(), second->ItemString());
        }
    }
    if (Engine::GameObject* button = advertButton.Get()) button->SetActive(second != nullptr && !_bonusPaid);
    if (Engine::GameObject* group = rewardsGroup.Get()) group->SetActive(second != nullptr);
    if (Engine::GameObject* group = noRewardsGroup.Get()) group->SetActive(second == nullptr);
    // Over every panel and window of the level screen.
    transform().SetAsLastSibling();
    if (Engine::GameObject* root = window.Get()) root->SetActive(true);
}

void VictoryController::Bind(Engine::GameObject& clickable, const std::string& itemString) {
    auto* button = clickable.GetComponent<Engine::Button>();
    if (!button) button = clickable.AddComponent<Engine::Button>();
    // The bonus cell is a lasting object that may already have a handler; clearing first means one
    // click opens one card. The handler keeps its own copy of the string, since the caller's is a
    // temporary.
    button->onClick.Clear();
    button->onClick += Engine::Delegate<>::Owned(this, [this, itemString] { ItemClick(itemString); });
}

void VictoryController::AddBonus() {
    if (_bonusPaid || !adsReward.item || !Save()) return;
    _bonusPaid = true;
    // Changes the save in memory; it reaches the store when Next writes it.
    Save()->inventory.push_back(adsReward.ItemString());
    if (Engine::GameObject* button = advertButton.Get()) button->SetActive(false);
}

void VictoryController::PlayBonusAdvert() {
    if (_bonusPaid) return;
    // The advert can end after the level scene is gone, so the callback holds a reference it can
    // test instead of a bare pointer.
    Engine::Ref<VictoryController> self(this);
    AdsManager::ShowRewarded(
        &gameObject(),
        [self](bool watched) {
            if (VictoryController* live = self.Get(); live && watched) live->AddBonus();
        },
        kAdvertPlacement);
}

void VictoryController::Next() {
    if (_leaving) return;
    _leaving = true;
    AnalyticsMediatorManager::level();
    if (Saver* saver = Save()) {
        saver->level += 1;
        // The spawner entries stay in the list and only their counts return to zero.
        for (SpawnerData& hut : saver->monsterSpawners) hut.count = 0;
        if (Hooks().isMapBuilding)
            std::erase_if(saver->savedSlots, [](const SavedSlot& slot) { return Hooks().isMapBuilding(slot.name); });
        saver->rebuilded.clear();
        if (items)
            for (const ItemReward& entry : *items) saver->inventory.push_back(entry.ItemString());
        saver->obstacles.clear();
        // Comes after the level, slot and inventory changes so that one write holds them together.
        // A failed write is logged and the game goes on with the save in memory.
        if (!Game::Data::Save()) Engine::Log::Error("Level end: the save could not be written", Name());
    }
    if (Hooks().clearMarks) Hooks().clearMarks();
    // Hides the window object, not this component's own object, which still has to run
    // ShowMapAnim.
    if (Engine::GameObject* root = window.Get()) root->SetActive(false);
    // Windows still open under the reward window (a building card the player
    // had up when the last monster fell) close with the level: the map's
    // new-zone popup shows only over a free screen, and the map waits for it.
    if (::UIHandler* host = _uiHandler.Get())
        for (Widget* open : host->StackWidget().Items()) open->Hide();
    StartCoroutine(ShowMapAnim());
}

Engine::Routine VictoryController::ShowMapAnim() {
    co_await Engine::NextFrame{};
    ::UIHandler* host = _uiHandler.Get();
    // Next has already raised the level. After the first win it is 1, and the fallback scene is
    // "Lvl2", as scene names run one above the saved level.
    const int level = Save() ? Save()->level : 0;
    if (host && host->CreateWindow<HWLevelsMap>(std::make_shared<ObjectArray>(ObjectArray{level, false}))) co_return;
    // Without the map the next level still opens.
    const std::string scene = "Lvl" + std::to_string(level + 1);
    Engine::Log::Error("No world map window; loading " + scene, Name());
    Engine::Runtime::Current().LoadScene(scene);
}

void VictoryController::ItemClick(const std::string& itemString) {
    if (::UIHandler* host = _uiHandler.Get())
        host->CreateWindow<HWItemInfo>(std::make_shared<ObjectArray>(ObjectArray{itemString}));
}
