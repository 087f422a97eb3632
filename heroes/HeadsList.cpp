/*
 * Fills a row by instantiating the head template once per Add call and dressing the new head from
 * the hero's current values. The head is a snapshot: later changes of the hero do not reach it
 * from here, so a caller clears the row and adds the heroes again. Clicks go back to the caller
 * through the handler that Add attaches to the head's button.
 */
#include "heroes/HeadsList.h"

#include "heroes/HeadInListView.h"
#include "heroes/HeroIconData.h"
#include "heroes/HeroView.h"
#include "heroes/LinksUtil.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/HeroData.h"

void HeadsList::Clear() { ClearHeads(_iconParent.Get()); }

void HeadsList::ClearHeads(Engine::GameObject* parent) {
    if (!parent) return;
    // Hidden at once, destroyed at the frame's end: a head's own click may be
    // what rebuilds the row.
    for (const auto& child : parent->transform().Children()) {
        child->SetActive(false);
        Engine::Object::Destroy(child.get());
    }
}

// A rank other than the two named ones gets the _advIcon sprite, matching the fallback to _adv for
// the background in Add.
Engine::Sprite HeadsList::GetIcon(const std::string& rank) const {
    if (rank == "Warrior") return _warIcon;
    if (rank == "Archer") return _arcIcon;
    return _advIcon;
}

// Returns null when there is no parent, no running engine or no HeadInListView on the template, so
// callers must check the result.
HeadInListView* HeadsList::Add(HeroView& hero, std::function<void(HeroView&)> onClick, const HeroTest& isEnabledButton,
                               const HeroTest& isSelectedButton) {
    Engine::GameObject* parent = _iconParent.Get();
    if (!parent || !Engine::Runtime::HasCurrent()) return nullptr;
    Engine::GameObject* object = Engine::Runtime::Current().Instantiate(_iconPref, &parent->transform());
    HeadInListView* head = object ? object->GetComponent<HeadInListView>() : nullptr;
    if (!head) return nullptr;
    if (Engine::TextLabel* count = head->Count.Get()) count->SetText("");
    if (const HeroData* data = hero.GetHeroData()) {
        head->heroData = *data;
        head->SetSign(data->canEquip || data->canUpgrade);
    }
    const HeroIconData& icons = iconData ? *iconData : LinksUtil::Icons();
    if (Engine::Image* picture = head->Head.Get()) picture->SetSprite(icons.GetHead(hero));
    // The zero test avoids a division by zero, and the casts keep the fraction: 30 of 120 hit
    // points gives 0.25, where integer division would give 0.
    head->SetHp(hero.MaxHp() > 0 ? static_cast<float>(hero.CurrentHp()) / static_cast<float>(hero.MaxHp()) : 0.f);
    const std::string rank = hero.Rank();
    Engine::Image* back = head->BackHead.Get();
    if (back) back->SetSprite(rank == "Warrior" ? _war : rank == "Archer" ? _arc : _adv);
    // A missing test counts as false, so leaving out isEnabledButton yields a grey head whose
    // button does not respond.
    const bool enabled = isEnabledButton && isEnabledButton(hero);
    const bool selected = isSelectedButton && isSelectedButton(hero);
    head->GrayScale(!enabled);
    if (Engine::GameObject* glow = head->Glow.Get()) glow->SetActive(selected);
    head->SelectedStyle(selected, true, false);
    if (Engine::Image* classIcon = head->ClassI.Get()) classIcon->SetSprite(GetIcon(rank));
    if (Engine::TextLabel* level = object->GetComponentInChildren<Engine::TextLabel>(true))
        level->SetText(std::to_string(hero.Lvl() + 1));
    if (Engine::Button* button = object->GetComponentInChildren<Engine::Button>(true)) {
        // The handler holds a Ref and checks it at click time, since the hero may be gone while
        // its head is still on screen.
        Engine::Ref<HeroView> target(&hero);
        button->onClick += Engine::Delegate<>::Owned(object, [target, onClick] {
            if (HeroView* h = target.Get(); h && onClick) onClick(*h);
        });
        button->SetInteractable(enabled);
    }
    // Has to follow the class background set above, which would otherwise replace the disabled
    // one.
    if (!enabled && back) back->SetSprite(_disabledHeadBack);
    return head;
}
