/*
 * Lets the player step through the hero classes with two arrows and shows the chosen one.
 * ClassPickerBase holds the index, the arrows and the texts; its two pickers add what a step
 * means, and both move the index first, then refresh the texts and the chosen name, then the
 * arrows. The class-change picker also compares the shown class with the picked hero's class and
 * tells its listeners the result. CellHeroSelect keeps the free flag of a training cell in step
 * with its animation.
 */
#include "heroes/ClassPickers.h"

#include "platform/core/Log.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/HButton.h"

#include <algorithm>

namespace {

constexpr char kQuote = '"';

void SetText(const Engine::Ref<Engine::TextLabel>& label, const std::string& text) {
    if (Engine::TextLabel* l = label.Get()) l->SetText(text);
}

}  // namespace

Engine::Transform* CellHeroSelect::ParentHeroTransform() const {
    // Child 1 is set by the order in which the cell is built: background first, anchor second.
    // With fewer than two children the result is null, which callers must check.
    const Engine::Transform& t = transform();
    return t.childCount() > 1 ? t.GetChild(1) : nullptr;
}

void CellHeroSelect::Play(const char* state) {
    // Without an animator or controller nothing plays, but the callers have already updated the
    // free flag.
    if (Engine::Animator* a = _animator.Get(); a && a->HasController()) a->Play(state);
}

void CellHeroSelect::AddHero() {
    _isFree = false;
    Play("Active");
}

void CellHeroSelect::RemoveHero() {
    _isFree = true;
    Play("Normal");
}

void CellHeroSelect::Merging() {
    // The cell counts as free as soon as the merge animation starts. If the merge is then refused,
    // AddHero has to mark it taken again.
    _isFree = true;
    Play("Disappearance");
}

void CellHeroSelect::EndAnimation() {
    _isFree = true;
    Play("Default");
}

const ClassData* ClassPickerBase::Entry(int index) const {
    // Covers a missing class list too, as Count() is 0 then. The result points into the list and
    // is not the caller's to delete.
    if (index < 0 || index >= Count()) return nullptr;
    return &_heroClassData->ClassDatas()[static_cast<size_t>(index)];
}

void ClassPickerBase::Awake() {
    // The handler is a pure virtual member, so the call lands in the derived picker's OnLeft.
    if (Engine::Button* b = _btnLeft.Get()) b->onClick += Engine::Delegate<>(this, &ClassPickerBase::OnLeft);
    if (Engine::Button* b = _btnRight.Get()) b->onClick += Engine::Delegate<>(this, &ClassPickerBase::OnRight);
    UpdateButtonState();
}

void ClassPickerBase::OnDestroy() {
    // Must name the same object and method as in Awake to match that subscription.
    if (Engine::Button* b = _btnLeft.Get()) b->onClick -= Engine::Delegate<>(this, &ClassPickerBase::OnLeft);
    if (Engine::Button* b = _btnRight.Get()) b->onClick -= Engine::Delegate<>(this, &ClassPickerBase::OnRight);
}

void ClassPickerBase::SetDataHeroClass(const ClassData& data) {
    SetText(_className, "Class: <color=#" + data.HexColor() + ">" + data.Name());
    const std::string q(1, kQuote);
    // The full stop is added here, so a description in the class data should not bring its own.
    SetText(_classDescription, "<font=" + q + "Grobold SDF" + q + " material=" + q +
                                   "Grobold Atlas Material Black ShadowOutline" + q + "><#" + data.HexColor() + ">" +
                                   data.Name() + "</color></font> - " + data.Description() + ".");
}

void ClassPickerBase::UpdateButtonState() {
    Engine::Button* left = _btnLeft.Get();
    Engine::Button* right = _btnRight.Get();
    // An empty list and a list of one class both end up here with index 0, and Count() > 1 then
    // keeps both arrows off.
    if (_currentIndex == 0) {
        HButton::SetAvailable(left, false);
        HButton::SetAvailable(right, RightAtFirst() && Count() > 1);
    } else if (_currentIndex == Count() - 1) {
        HButton::SetAvailable(left, true);
        HButton::SetAvailable(right, false);
    }
}

// The inner max keeps the upper bound at 0 for an empty list. With two classes, a step right from
// index 1 gives 2 and is clamped back to 1.
void ClassPickerBase::Step(int by) { _currentIndex = std::clamp(_currentIndex + by, 0, std::max(Count() - 1, 0)); }

void TrainingGroup::Awake() {
    // The base binds the arrows and sets their first state at index 0, the same entry that is
    // shown below.
    ClassPickerBase::Awake();
    // Opened without a class, the training offers the list's first.
    if (const ClassData* first = Entry(0)) {
        SetDataHeroClass(*first);
        CurrentClassName = first->Name();
    }
}

// The second class needs the first's building; "School" is the barracks.
bool TrainingGroup::RightAtFirst() const {
    // Without a saver the right arrow stays off. One saved slot of that name is enough, and its
    // other fields are not looked at.
    const Saver* saver = Game::Data::saver;
    return saver && std::any_of(saver->savedSlots.begin(), saver->savedSlots.end(),
                                [](const SavedSlot& s) { return s.name == "Barracks"; });
}

// A name that is not in the list leaves the index, the texts and CurrentClassName as they were.
void TrainingGroup::SetByName(const std::string& className) {
    for (int i = 0; i < Count(); ++i)
        if (Entry(i)->Name() == className) {
            _currentIndex = i;
            Engine::Log::Error("index " + std::to_string(i), "TrainingGroup");
            SetDataHeroClass(*Entry(i));
            CurrentClassName = Entry(i)->Name();
            break;
        }
    UpdateButtonState();
}

void TrainingGroup::Move(int by) {
    Step(by);
    if (const ClassData* e = Entry(_currentIndex)) {
        SetDataHeroClass(*e);
        CurrentClassName = e->Name();
    }
    UpdateButtonState();
}

void ChangeHeroClassGroup::ShowOwnClass() {
    // Compares by substring. The test for an empty class comes first so that, with no hero picked,
    // nothing is marked as the hero's own class.
    const bool own = !_curClassName.empty() && HasSelectCurrentHeroClass();
    if (Engine::Image* check = _check.Get()) check->gameObject().SetActive(own);
    if (Engine::Image* icon = _classIcon.Get()) {
        Engine::Color c = icon->color();
        // Fades the icon through alpha alone, so its tint is kept.
        c.a = own ? 0.2f : 1.f;
        icon->SetColor(c);
    }
    onButtonChangeInteractable(!own);
}

void ChangeHeroClassGroup::SelectHero(const std::string& nameClass) {
    _curClassName = nameClass;
    // Has to be set before ShowOwnClass, which compares it with the hero's class: Warrior against
    // Warrior shows the check mark and sends false to the button.
    if (const ClassData* e = Entry(_currentIndex)) SelectClassName = e->Name();
    ShowOwnClass();
    if (Engine::GameObject* anchor = _parentHero.Get()) anchor->SetActive(true);
    // Raised last, so listeners that read the picker find both class names up to date.
    onSelectClass();
}

void ChangeHeroClassGroup::Move(int by) {
    Step(by);
    if (const ClassData* e = Entry(_currentIndex)) {
        SetDataHeroClass(*e);
        if (Engine::Image* icon = _classIcon.Get()) icon->SetSprite(e->IconClass());
        SelectClassName = e->Name();
    }
    // Follows the new SelectClassName, as the check mark and the button state depend on it.
    ShowOwnClass();
    onSelectClass();
    UpdateButtonState();
}
