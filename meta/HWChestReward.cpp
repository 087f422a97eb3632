/*
 * Plays the opening of one chest and shows the reward that came with it; nothing is paid here.
 * Init picks the chest picture and fills the reward group while it is hidden, the first Tap starts
 * the opening and Reveal, and Reveal shows the group and later closes the window. Tap and Reveal
 * share _tap and _closeOnTap, which decide whether a tap opens, is ignored or closes.
 */
#include "meta/HWChestReward.h"

#include "castle/OfferItem.h"
#include "items/InventoryUI.h"
#include "items/ItemBackSpriteProvider.h"
#include "meta/ChestStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <string>

namespace {
Engine::Image* FirstChildImage(Engine::Image* back) {
    if (!back || back->transform().childCount() == 0) return nullptr;
    return back->transform().GetChild(0)->gameObject().GetComponent<Engine::Image>();
}
}  // namespace

void HWChestReward::Awake() {
    Widget::Awake();
    _addToStack = true;
}

void HWChestReward::Start() {
    if (Engine::Button* b = _btnTap.Get()) b->onClick += Engine::Delegate<>(this, &HWChestReward::Tap);
}

// The reward group is the parent of _back, so switching it hides or shows the background and its
// picture together; null when _back is unset or has no parent.
Engine::GameObject* HWChestReward::RevealGroup() const {
    Engine::Transform* p = _back ? _back->transform().parent() : nullptr;
    return p ? &p->gameObject() : nullptr;
}

void HWChestReward::Init(const ObjectArrayPtr& param) {
    Widget::Init(param);
    int index = 0;
    if (param && !param->empty())
        if (const auto* t = std::any_cast<ChestType>(&(*param)[0])) index = static_cast<int>(*t);
    // A first argument that is not a ChestType leaves index 0. A kind beyond the pictures falls
    // back to the first one: with three pictures, kind 3 shows picture 0.
    if (index < 0 || index >= static_cast<int>(_chests.size())) {
        Engine::Log::Error("HWChestReward: no chest picture for kind " + std::to_string(index), Name());
        index = 0;
    }
    _tap = _closeOnTap = false;
    for (size_t i = 0; i < _chests.size(); ++i)
        if (Engine::GameObject* chest = _chests[i].Get()) {
            chest->SetActive(static_cast<int>(i) == index);
            if (static_cast<int>(i) == index) _chestArmatureComponent = chest;
        }
    if (Engine::GameObject* chest = _chestArmatureComponent.Get())
        if (auto* a = chest->GetComponent<Engine::Animator>(); a && a->HasController()) a->Play("idle");
    if (Engine::TextLabel* d = _description.Get()) d->SetText("");
    if (Engine::GameObject* reveal = RevealGroup()) reveal->SetActive(false);
    Engine::Image* back = _back.Get();
    Engine::Image* picture = FirstChildImage(back);
    const std::any* reward = param && param->size() > 1 ? &(*param)[1] : nullptr;
    if (const auto* item = reward ? std::any_cast<ItemReward>(reward) : nullptr) {
        const int grades = static_cast<int>(ItemBackSpriteProvider::AuthoredBacks().size());
        // A durability outside the authored backs becomes grade 0: with four backs, 3 stays 3
        // while 4 or -1 gives 0.
        const int grade = item->durability >= 0 && item->durability < grades ? item->durability : 0;
        if (back) {
            back->SetEnabled(true);
            back->SetSprite(ItemBackSpriteProvider::BackOf(grade));
        }
        if (picture) picture->SetSprite(InventoryUI::GetNearestSprite(item->item, grade));
        if (Engine::TextLabel* d = _description.Get()) d->SetText(kNewItemText);
    } else if (const auto* offer = reward ? std::any_cast<OfferItem>(reward) : nullptr) {
        if (back) {
            back->SetSprite(ItemBackSpriteProvider::BackOf(0));
            back->SetEnabled(false);
        }
        if (picture) picture->SetSprite(offer->icon);
        if (Engine::TextLabel* d = _description.Get()) d->SetText(offer->rewardValue);
    } else {
        Engine::Log::Error("HWChestReward: the reward is neither an item nor a reward entry", Name());
    }
    gameObject().SetActive(true);
}

// A tap during the opening finds _tap set and _closeOnTap still clear, so it does nothing.
void HWChestReward::Tap() {
    if (_closeOnTap) {
        Close();
        return;
    }
    if (_tap) return;
    _tap = true;
    if (Engine::GameObject* chest = _chestArmatureComponent.Get()) {
        if (auto* a = chest->GetComponent<Engine::Animator>(); a && a->HasController()) a->Play("Open_chest");
        if (auto* image = chest->GetComponent<Engine::Image>()) image->SetSprite(kOpenSprite);
    }
    if (Engine::TextLabel* t = _tapText.Get()) t->gameObject().SetActive(false);
    StartCoroutine(Reveal());
}

// Counted from the first tap, the reward appears at 2 s and the window closes at 2 + 3.5 = 5.5 s,
// unless a tap closes it in between.
Engine::Routine HWChestReward::Reveal() {
    co_await Engine::WaitForSecondsRealtime{kOpenSeconds};
    _closeOnTap = true;
    if (Engine::GameObject* reveal = RevealGroup()) reveal->SetActive(true);
    co_await Engine::WaitForSecondsRealtime{kRevealSeconds};
    Close();
}

// Both a tap and the end of Reveal can get here, so _closed lets Hide and Destroy run once.
void HWChestReward::Close() {
    if (_closed) return;
    _closed = true;
    Hide();
    Engine::Object::Destroy(&gameObject());
}
