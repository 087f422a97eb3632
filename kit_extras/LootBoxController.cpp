/*
 * Runs a player's loot-box slots: fills them from a save or the settings, times the opening and
 * reports rewards drawn by the GACHA component. BoxAction takes a box from NEW to IDLE to OPENING,
 * the timer makes it READY_TO_OPEN, and a further BoxAction opens it. Progress is worked out from
 * timeLabel and the clock, not by counting ticks. State changes go through UpdateStep, which tells
 * listeners and saves. Supply boxes ignore the opening limit and start again after opening, while
 * ordinary ones leave their slot.
 */
#include "kit_extras/LootBoxController.h"

#include "kit/ExtensionMethods.h"
#include "kit/Persistence.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/text/AsciiCase.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/Rounding.h"

#include <algorithm>

namespace WickerTools {

namespace {
using EState = LootBoxData::EState;

// Each slot needs its own copy, since timers and states are written into it and must not reach the
// shared definition. A null definition gives a default box.
std::shared_ptr<LootBoxData> CopyOf(const LootBoxData* definition) {
    return std::make_shared<LootBoxData>(definition ? *definition : LootBoxData{});
}
}  // namespace

// The first id that matches, ignoring ASCII case, wins. The pointer refers into lootBoxes, so it
// holds only while that list is unchanged.
const LootBoxData* LootBoxConfigSO::GetBox(std::string_view id) const {
    if (id.empty()) return nullptr;
    for (const LootBoxData& box : lootBoxes)
        if (Engine::EqualsIgnoringAsciiCase(box.id, id)) return &box;
    return nullptr;
}

GACHA* LootBoxController::Gacha() {
    if (!gacha) gacha = GetComponent<GACHA>();
    if (!gacha) gacha = gameObject().AddComponent<GACHA>();
    return gacha;
}

void LootBoxController::BeginPlay() {
    // The gacha is set up first because InitPlayerBoxes raises events, and a listener may open a
    // box from them.
    Gacha()->Init(data ? &data->GACHAData : nullptr);
    InitPlayerBoxes();
}

void LootBoxController::InitPlayerBoxes() {
    static const LootBoxStoreData kNoSettings;
    const LootBoxStoreData& settings = data ? data->storeDataSettings : kNoSettings;
    auto definition = [this](const std::string& id) { return data ? data->GetBox(id) : nullptr; };
    std::optional<LootBoxStoreData> stored = Load();
    // A save is used only if its slot count matches the settings: with 3 saved slots and 4
    // configured, the saved boxes are dropped and the store starts afresh.
    if (stored && stored->slots.size() == settings.slots.size()) {
        playerBoxes = std::move(*stored);
        for (size_t i = 0; i < settings.slots.size(); ++i) {
            std::shared_ptr<LootBoxData>& slot = playerBoxes.slots[i];
            const std::shared_ptr<LootBoxData>& c = settings.slots[i];
            if (!c || c->id.empty()) {
                // The settings name no box here, so a saved supply goes, while an ordinary box the
                // player holds stays.
                if (slot && slot->IsSupply()) slot.reset();
                continue;
            }
            if (slot && c->IsSupply()) {
                if (slot->IsSupply()) {
                    const LootBoxData* def = definition(c->id);
                    // Copying the definition's conditions overwrites the elapsed seconds, so they
                    // are set aside here and put back below.
                    const int elapsed = slot->openConditions.amount;
                    if (def) {
                        slot->openConditions = def->openConditions;
                        slot->rewardAmount = def->rewardAmount;
                    }
                    slot->openConditions.amount = elapsed;
                }
                continue;
            }
            // An ordinary box the player holds stays as it is.
            if (slot && !ExtensionMethods::IsEmpty(slot.get())) continue;
            slot = CopyOf(definition(c->id));
        }
    } else {
        Engine::Log::Warning("Init new Loot boxes store for player!", gameObject().Name());
        playerBoxes = LootBoxStoreData{};
        for (const std::shared_ptr<LootBoxData>& c : settings.slots) {
            // A fresh store starts with supplies only; other slots stay null even where the
            // settings name a box.
            const LootBoxData* def = (c && c->IsSupply()) ? definition(c->id) : nullptr;
            playerBoxes.slots.push_back(def ? CopyOf(def) : nullptr);
        }
        for (size_t i = 0; i < playerBoxes.slots.size(); ++i) {
            LootBoxData* box = playerBoxes.slots[i].get();
            if (!box || !box->IsSupply()) continue;
            box->timeLabel = DateTime::UtcNow();
            // Moving the start back by the full wait makes the first supply ready at once: with
            // max 3600, timeLabel lies an hour back and elapsed reaches max. SpeedUp needs
            // timeLabel set first, and it raises e_onUpdate before e_onInitDone.
            SpeedUp(static_cast<int>(i), box->openConditions.max);
        }
    }
    playerBoxes.simultaneousOpeningBoxesCount = settings.simultaneousOpeningBoxesCount;
    e_onInitDone(playerBoxes);
    for (size_t i = 0; i < playerBoxes.slots.size(); ++i) {
        // Supplies need no player action to start. Those already OPENING or READY_TO_OPEN keep
        // their state.
        const LootBoxData* box = playerBoxes.slots[i].get();
        if (box && box->IsSupply() && (box->state == EState::NONE || box->state == EState::IDLE))
            StartOpen(static_cast<int>(i));
    }
    Save();
}

// InitPlayerBoxes does not start the ticks, so they have to be switched on through this call.
void LootBoxController::ToggleTickCoroutine(bool on) {
    if (on) {
        if (m_tickRoutine) {
            Engine::Log::Error("Tick Coroutine is already running!", gameObject().Name());
            return;
        }
        m_tickRoutine = StartCoroutine(TickRoutine());
        return;
    }
    if (!m_tickRoutine) {
        Engine::Log::Error("Unable to stop coroutine: Tick Coroutine is not running!", gameObject().Name());
        return;
    }
    StopCoroutine(m_tickRoutine);
    m_tickRoutine = {};
}

// Ends by itself when a tick finds the object inactive, and clears the handle so that
// ToggleTickCoroutine(true) can start it again.
Engine::Routine LootBoxController::TickRoutine() {
    for (;;) {
        if (!gameObject().activeInHierarchy()) break;
        // A tick that does not finish a box only updates its elapsed amount, with no event and no
        // save.
        for (auto& slot : playerBoxes.slots)
            if (slot && slot->state == EState::OPENING) BoxTimer(*slot);
        co_await Engine::WaitForSeconds{1.f};
    }
    m_tickRoutine = {};
}

// The amount matters only for an OPENING box, where it is the number of seconds to skip.
void LootBoxController::BoxAction(int slot, int amount) {
    LootBoxData* box = GetMyBox(slot);
    if (!box) return;
    switch (box->state) {
        case EState::NEW:
            SetIdle(slot);
            break;
        case EState::IDLE:
            StartOpen(slot);
            break;
        case EState::OPENING:
            SpeedUp(slot, amount);
            break;
        case EState::READY_TO_OPEN:
            OpenSlot(slot, false);
            break;
        default:
            break;
    }
}

// Returns the slot used, or -1 for an unknown id or when no slot is free. The box stays NEW, with
// no timer running, until BoxAction moves it on.
int LootBoxController::AddBox(std::string_view newBoxId) {
    const LootBoxData* def = data ? data->GetBox(newBoxId) : nullptr;
    if (!def) {
        Engine::Log::Error("Unable to find loot box by UID: " + std::string(newBoxId), gameObject().Name());
        return -1;
    }
    const int slot = FreeSlotIndex();
    if (slot < 0) {
        Engine::Log::Error("There is no free slot!", gameObject().Name());
        return -1;
    }
    auto box = CopyOf(def);
    box->state = EState::NEW;
    playerBoxes.slots[static_cast<size_t>(slot)] = box;
    UpdateStep();
    return slot;
}

// Null means either a bad index, which is logged, or an empty slot, which is not. The slot owns
// the box, so the pointer may dangle once the slot is reset or replaced.
LootBoxData* LootBoxController::GetMyBox(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= playerBoxes.slots.size()) {
        Engine::Log::Error("GetMyBox -> Bad Parameters!", gameObject().Name());
        return nullptr;
    }
    return playerBoxes.slots[static_cast<size_t>(slot)].get();
}

void LootBoxController::SetIdle(int slot) {
    LootBoxData* box = GetMyBox(slot);
    if (!box) return;
    box->state = EState::IDLE;
    UpdateStep();
}

void LootBoxController::StartOpen(int slot) {
    LootBoxData* box = GetMyBox(slot);
    if (!box) {
        Engine::Log::Error(Engine::CompositeFormat::Format("Unablet o fidn box in slot! {0}", slot),
                           gameObject().Name());
        return;
    }
    // Supplies neither count towards the limit nor are stopped by it.
    if (!box->IsSupply() && OpeningLimitReached()) {
        Engine::Log::Error("Simultaneous opening boxes limit reached!", gameObject().Name());
        return;
    }
    // The wait begins again from zero, so calling this for a box already opening discards its
    // progress.
    box->timeLabel = DateTime::UtcNow();
    box->openConditions.amount = 0;
    box->state = EState::OPENING;
    UpdateStep();
}

void LootBoxController::SpeedUp(int slot, int seconds) {
    LootBoxData* box = GetMyBox(slot);
    // A default timeLabel means that no start time is set, so there is nothing to move back.
    if (!box || box->timeLabel == DateTime{}) return;
    // Time is skipped by moving the start earlier: 40 seconds elapsed and 60 skipped read as 100
    // in BoxTimer.
    box->timeLabel = box->timeLabel.AddSeconds(-static_cast<double>(seconds));
    BoxTimer(*box);
    UpdateStep();
}

void LootBoxController::BoxTimer(LootBoxData& box) {
    // A device clock moved back before the box started counts from now: its
    // progress is never negative, and no later move forward pays twice.
    if (DateTime::UtcNow() < box.timeLabel) box.timeLabel = DateTime::UtcNow();
    const auto elapsed = static_cast<float>((DateTime::UtcNow() - box.timeLabel).TotalSeconds());
    // Rounding to whole seconds makes 9.6 count as 10, so a 10-second box can be ready slightly
    // early.
    box.openConditions.amount = Engine::RoundToInt32(static_cast<double>(elapsed));
    if (box.openConditions.amount >= box.openConditions.max) {
        box.state = EState::READY_TO_OPEN;
        UpdateStep();
    }
}

// The state is not checked here; BoxAction calls this only for READY_TO_OPEN. Rewards are reported
// before the slot is cleared or restarted.
void LootBoxController::OpenSlot(int slot, bool multiBox) {
    LootBoxData* box = GetMyBox(slot);
    if (!box) return;
    // The listener may change the slots, so the box is kept alive through the call.
    std::shared_ptr<LootBoxData> keep = playerBoxes.slots[static_cast<size_t>(slot)];
    if (multiBox)
        OpenMultiBox(keep.get(), 1);
    else
        OpenBox(keep.get(), 1);
    if (!keep->IsSupply()) {
        RemoveBoxFromSlot(slot);
        return;
    }
    keep->openConditions.amount = 0;
    keep->state = EState::IDLE;
    keep->timeLabel = DateTime{};
    StartOpen(slot);
}

void LootBoxController::OpenBox(const LootBoxData* box, int amount) {
    if (!box) return;
    // With amount 2 and rewardAmount 3 the gacha is asked for 6. If it gives no result, listeners
    // still get the event, with an empty list.
    const std::vector<Wicker::Item> rewards =
        Gacha()->OpenBox(box->gachaId, amount * box->rewardAmount).value_or(std::vector<Wicker::Item>{});
    e_onLootBoxOpenReward(*box, amount, rewards);
}

// The amount only goes to the listeners; the draw is made from gachaId alone.
void LootBoxController::OpenMultiBox(const LootBoxData* box, int amount) {
    if (!box) return;
    const std::vector<Wicker::Item> rewards = Gacha()->OpenMultiBox(box->gachaId);
    e_onLootBoxOpenReward(*box, amount, rewards);
}

void LootBoxController::RemoveBoxFromSlot(int slot) {
    if (!GetMyBox(slot)) return;
    playerBoxes.slots[static_cast<size_t>(slot)].reset();
    UpdateStep();
}

int LootBoxController::FreeSlotsAmount() const {
    return static_cast<int>(std::count(playerBoxes.slots.begin(), playerBoxes.slots.end(), nullptr));
}

// A slot holding a default box counts as free, as a null one does, so AddBox may replace such a
// box.
int LootBoxController::FreeSlotIndex() const {
    for (size_t i = 0; i < playerBoxes.slots.size(); ++i)
        if (ExtensionMethods::IsEmpty(playerBoxes.slots[i].get())) return static_cast<int>(i);
    return -1;
}

int LootBoxController::OpeningBoxAmount(bool exceptSupply) const {
    int n = 0;
    for (const auto& box : playerBoxes.slots)
        if (!ExtensionMethods::IsEmpty(box.get()) && box->state == EState::OPENING &&
            !(exceptSupply && box->IsSupply()))
            ++n;
    return n;
}

// With a limit of 1, one ordinary box that is opening blocks the next; a limit of 0 blocks every
// ordinary box.
bool LootBoxController::OpeningLimitReached() const {
    return OpeningBoxAmount(true) >= playerBoxes.simultaneousOpeningBoxesCount;
}

// Listeners run before the save, so slot changes they make are written too.
void LootBoxController::UpdateStep() {
    e_onUpdate(playerBoxes);
    Save();
}

void LootBoxController::Save() const { Persistence::SaveEncrypted(SAVE_FILE_KEY, playerBoxes); }

std::optional<LootBoxStoreData> LootBoxController::Load() {
    // Without a save this gives nullopt, which sends InitPlayerBoxes down its fresh-store branch.
    return Persistence::GetEncrypted<std::optional<LootBoxStoreData>>(SAVE_FILE_KEY, std::nullopt);
}

}  // namespace WickerTools
