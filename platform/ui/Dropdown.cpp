/*
 * Keeps a chosen index and builds the popup list that changes it. Show creates a blocker and a
 * list of rows under the root canvas; a row's click goes through SelectOption to SetValue and
 * Hide, the blocker's click to Hide alone. The stored reference to the list tells whether it is
 * open, and DestroyList clears it both on Hide and when the dropdown is disabled.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"

#include <algorithm>

namespace Engine {

void Dropdown::SetValue(int v) {
    // With no options the upper bound is held at 0, since std::clamp needs it not below the lower
    // one.
    v = std::clamp(v, 0, std::max(0, static_cast<int>(options.size()) - 1));
    if (v == value_) return;
    // Stored before the event, so a handler that reads value() sees the new one, and setting it
    // again ends at the test above.
    value_ = v;
    RefreshShownValue();
    onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = std::clamp(v, 0, std::max(0, static_cast<int>(options.size()) - 1));
    RefreshShownValue();
}

void Dropdown::SetCaptionText(TextLabel* t) {
    caption_ = t;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The index can outlive its option when the options are shortened; the caption is then empty.
    if (auto* t = caption_.Get())
        t->SetText(value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_].text : "");
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Show();
}

void Dropdown::OnSelect() { Selectable::OnSelect(); }

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    DestroyList();
}

void Dropdown::DestroyList() {
    for (auto* r : {&list_, &blocker_})
        if (GameObject* go = r->Get()) {
            // Made inactive first, so the popup is out of use whatever the moment Destroy takes
            // effect.
            go->SetActive(false);
            Object::Destroy(go);
        }
    list_.Reset();
    blocker_.Reset();
}

void Dropdown::Show() {
    if (!isActiveAndEnabled() || !IsInteractable() || IsExpanded()) return;
    auto& rt = RectTransform::Of(gameObject());
    if (!rt.LaidOut()) UISystem::LayoutAll();
    Canvas* canvas = rt.RootCanvas();
    if (!canvas) return;
    Transform* root = &canvas->transform();
    Ref<Dropdown> self(this);

    GameObject* blocker = GameObject::Create("Blocker", root);
    RectTransform::Of(*blocker).Stretch();
    blocker->AddComponent<Image>()->SetColor(Color::Clear());
    auto* close = blocker->AddComponent<Button>();
    close->transition = Transition::None;
    // The callback goes through a reference and not through this, so a click after the dropdown is
    // gone does nothing.
    close->onClick += Delegate<>::Owned(this, [self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });

    GameObject* list = GameObject::Create("Dropdown List", root);
    auto& lrt = RectTransform::Of(*list);
    const RectF& cr = rt.CanvasRect();
    lrt.SetAnchors({0, 0}, {0, 0});
    // The top-left pivot makes the list hang down from the dropdown's lower-left corner.
    lrt.SetPivot({0, 1});
    lrt.SetSizeDelta({cr.w, itemHeight * static_cast<float>(options.size())});
    lrt.SetAnchoredPosition({cr.x, cr.y});
    list->AddComponent<Image>()->SetSprite(listSprite);
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i].text, &list->transform());
        auto& irt = RectTransform::Of(*item);
        irt.SetAnchors({0, 1}, {1, 1});
        irt.SetPivot({0.5f, 1});
        irt.SetSizeDelta({0, itemHeight});
        // Rows stack downwards from the top edge: at height 96, row 2 starts at -192.
        irt.SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        auto* img = item->AddComponent<Image>();
        img->SetSprite(itemSprite);
        img->SetColor(static_cast<int>(i) == value_ ? Color{1, 0.93f, 0.7f, 1} : Color{1, 1, 1, 0.0f});
        auto* b = item->AddComponent<Button>();
        const int index = static_cast<int>(i);
        b->onClick += Delegate<>::Owned(this, [self, index] {
            if (Dropdown* d = self.Get()) d->SelectOption(index);
        });
        GameObject* label = GameObject::Create("Item Label", &item->transform());
        RectTransform::Of(*label).Stretch(24, 0, 24, 0);
        auto* t = label->AddComponent<TextLabel>();
        t->SetText(options[i].text);
        t->SetFontSize(itemFontSize);
        t->SetAlignment(TextAlignment::Left);
        t->SetColor(Color::FromRgba8(0x3A, 0x2E, 0x24));
        t->raycastTarget = false;
    }
    blocker_ = blocker;
    list_ = list;
}

void Dropdown::Hide() {
    // With nothing open, Hide must not take the selection.
    if (!list_.IsValid() && !blocker_.IsValid()) return;
    DestroyList();
    Select();
}

void Dropdown::SelectOption(int index) {
    // The value event runs while the list is still open. Picking the current option sends no event
    // but still closes the list.
    SetValue(index);
    Hide();
}

}  // namespace Engine
