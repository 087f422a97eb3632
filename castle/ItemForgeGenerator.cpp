/*
 * Runs the forge's production clock and hands out its item. While the save has a forge, Update
 * turns the time since the stored start into a fill share, and Get reads that share to decide
 * whether an item is due. Both a collected item and an early tap end in ResetManaTimer, so the
 * next fill starts from zero.
 */
#include "castle/ItemForgeGenerator.h"

#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "services/AnalyticsMediatorManager.h"
#include "shell/Dispatcher.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/FeedbackType.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>
#include <string>

namespace {

bool HasForge() {
    const Saver* saver = Game::Data::saver;
    return saver && std::any_of(saver->savedSlots.begin(), saver->savedSlots.end(),
                                [](const SavedSlot& s) { return s.name == "Forgery"; });
}

}  // namespace

void ItemForgeGenerator::Awake() {
    s_instance = this;
    _dateTimeMana.Load();
}

void ItemForgeGenerator::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset();
}

void ItemForgeGenerator::ResetManaTimer() {
    _dateTimeMana.Reset();
    manaGenerator = 0;
    manaFillGenerator = 0;
    timerMana = true;
}

void ItemForgeGenerator::Update() {
    if (!HasForge()) return;
    // A forge without a stored start begins its first fill here.
    if (!_dateTimeMana.IsSet()) ResetManaTimer();
    // 10800 s of 21600 give 0.5; the share keeps growing past 1 until Get is called, yet yields a
    // single item.
    manaFillGenerator = _dateTimeMana.ElapsedSeconds() / static_cast<float>(MAX_TIME);
    timerMana = manaFillGenerator <= 1.0f;
}

void ItemForgeGenerator::Get() {
    if (manaFillGenerator >= 1.0f) {
        const std::string item(kItems[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(kItems.size())))]);
        UIHandler* ui =
            Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().FindObjectOfType<UIHandler>(true) : nullptr;
        if (ui) {
            // Raised just for the creation of this popup and lowered right after.
            ui->IsShowPanelShop = true;
            ui->CreateWindowNamed("HWFeedback", std::make_shared<ObjectArray>(ObjectArray{FeedbackType::ITEM, item}));
            ui->IsShowPanelShop = false;
        }
        if (Saver* saver = Game::Data::saver) saver->inventoryAdd(item);
        NameDur parsed;
        const bool graded = item.find('|') != std::string::npos && Saver::TryGetNameDur(item, parsed);
        // An item that does not parse with a grade is still reported by name, with an empty grade.
        if (!graded) parsed.name = Saver::GetNameDur(item).name;
        // Grades are stored from 0 but reported from 1, so a dur of 0 is sent as "1".
        AnalyticsMediatorManager::item_get(parsed.name, graded ? std::to_string(parsed.dur + 1) : std::string(),
                                           "Castle");
    }
    manaGenerator = 0;
    ResetManaTimer();
}
