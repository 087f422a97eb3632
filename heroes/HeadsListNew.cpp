/*
 * Builds heads from two sources: a HeroView, whose health and tests are read at the time of the
 * call, or a HeroData record, which is drawn at full health. Both Add overloads get a bare head
 * from NewHead, dress it and then wire its button; Set redresses a head that already exists. The
 * equip sign survives only on heads made from a HeroView by a builder with showSign set.
 */
#include "heroes/HeadsListNew.h"

#include "heroes/HeadInListView.h"
#include "heroes/HeadsList.h"
#include "heroes/HeroIconData.h"
#include "heroes/HeroView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/HeroData.h"

namespace {

void ShowGlow(HeadInListView& head, bool on) {
    if (Engine::GameObject* glow = head.Glow.Get()) glow->SetActive(on);
}

Engine::Button* HeadButton(HeadInListView& head) {
    return head.gameObject().GetComponentInChildren<Engine::Button>(true);
}

}  // namespace

// Only the address of icons is kept, so the icon data must outlive this builder.
HeadsListNew::HeadsListNew(const HeroIconData& icons, Engine::Transform& parent, std::string iconPref, bool showSign)
    : icons_(&icons), parent_(&parent.gameObject()), iconPref_(std::move(iconPref)), showSign_(showSign) {}

void HeadsListNew::Clear() { HeadsList::ClearHeads(parent_.Get()); }

HeadInListView* HeadsListNew::NewHead() {
    Engine::GameObject* parent = parent_.Get();
    if (!parent || !Engine::Runtime::HasCurrent()) return nullptr;
    Engine::GameObject* object = Engine::Runtime::Current().Instantiate(iconPref_, &parent->transform());
    return object ? object->GetComponent<HeadInListView>() : nullptr;
}

// Hidden first because destruction waits for the frame's end. Clearing the reference then turns
// later SetSign and EquipSign calls on this head into no-ops, so the removal is permanent.
void HeadsListNew::DropSign(HeadInListView& head) {
    head.SetSign(false);
    if (Engine::GameObject* sign = head.SignEquip.Get()) Engine::Object::Destroy(sign);
    head.SignEquip = nullptr;
}

// The picture, level text and button stay as they were; a caller that reuses a head for another
// hero has to update those itself.
void HeadsListNew::Set(const HeroData& hero, HeadInListView& head) {
    head.heroData = hero;
    head.SelectedStyle(true, false, false);
    head.SetHp(1);
    DropSign(head);
    if (Engine::GameObject* up = head.UpLevel.Get()) up->SetActive(false);
}

// Unlike HeadsList::Add, a disabled head is not greyed and keeps its background; only its button
// is switched off. A missing test counts as false here, the opposite of the record overload.
HeadInListView* HeadsListNew::Add(HeroView& hero, std::function<void(HeroView&)> onClick, const HeroTest& isEnabled,
                                  const HeroTest& isSelected) {
    HeadInListView* head = NewHead();
    if (!head) return nullptr;
    if (const HeroData* data = hero.GetHeroData()) head->heroData = *data;
    if (Engine::Image* picture = head->Head.Get()) picture->SetSprite(icons_->GetHead(hero));
    head->SetHp(hero.MaxHp() > 0 ? static_cast<float>(hero.CurrentHp()) / static_cast<float>(hero.MaxHp()) : 0.f);
    const bool selected = isSelected && isSelected(hero);
    ShowGlow(*head, selected);
    head->SelectedStyle(selected, true, false);
    if (showSign_)
        head->SetSign(head->heroData.canEquip);
    else
        DropSign(*head);
    const bool enabled = isEnabled && isEnabled(hero);
    if (Engine::Button* button = HeadButton(*head)) {
        Engine::Ref<HeroView> target(&hero);
        button->onClick += Engine::Delegate<>::Owned(&head->gameObject(), [target, onClick] {
            if (HeroView* h = target.Get(); h && onClick) onClick(*h);
        });
        button->SetInteractable(enabled);
    }
    return head;
}

HeadInListView* HeadsListNew::Add(const HeroData& hero, std::function<void(const HeroData&)> onClick,
                                  const DataTest& isEnabled, const DataTest& isSelected, int openLvl,
                                  const std::string& caption, bool isBonusCard) {
    HeadInListView* head = NewHead();
    if (!head) return nullptr;
    head->heroData = hero;
    head->SetHp(1);
    if (!caption.empty())
        if (Engine::TextLabel* level = head->Level.Get()) level->SetText(caption);
    // Other cards keep whatever text the template has in this label.
    if (isBonusCard) head->SetOpenLvlText(openLvl);
    // Scaling is off, so a selected record head keeps its normal size and differs by colour alone.
    head->SelectedStyle(!isSelected || isSelected(hero), false, isBonusCard);
    DropSign(*head);
    if (Engine::Button* button = HeadButton(*head)) {
        if (onClick) {
            // The handler outlives this call, so it owns a copy of the record instead of the
            // caller's reference. A click therefore reports the values from when the head was
            // built.
            const HeroData record = hero;
            button->onClick += Engine::Delegate<>::Owned(&head->gameObject(), [record, onClick] { onClick(record); });
        }
        // Set even without a handler, so such a button can still be interactable while doing
        // nothing from here.
        button->SetInteractable(!isEnabled || isEnabled(hero));
    }
    return head;
}
