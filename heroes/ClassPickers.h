#pragma once

#include "heroes/HeroClassData.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"

#include <string>

// The parts of the training and class-change window that are components of
// their own: the training tab's class picker, the class-change tab's class
// picker and the three cells heroes are placed in for a training. A picker
// shows one class of the list at a time and steps with a left and a right arrow.

// One training cell; its animator plays the cell's state.
class CellHeroSelect : public Engine::Component {
public:
    bool IsFree() const { return _isFree; }
    // The anchor of the placed hero's preview (child 1).
    Engine::Transform* ParentHeroTransform() const;

    void BeginAnimation() { Play("Normal"); }
    void AddHero();
    void RemoveHero();
    void Merging();
    void EndAnimation();

    void Awake() override { _animator = GetComponent<Engine::Animator>(); }

private:
    void Play(const char* state);
    Engine::Ref<Engine::Animator> _animator;
    bool _isFree = true;
};

// Texts and arrows shared by both pickers.
class ClassPickerBase : public Engine::Component {
public:
    const HeroClassData* _heroClassData = &HeroClassData::Authored();
    Engine::Ref<Engine::TextLabel> _className, _classDescription;
    Engine::Ref<Engine::Button> _btnLeft, _btnRight;
    Engine::Ref<Engine::GameObject> _parentHero;

    Engine::GameObject* ParentHero() const { return _parentHero.Get(); }
    int CurrentIndex() const { return _currentIndex; }
    int Count() const { return _heroClassData ? static_cast<int>(_heroClassData->ClassDatas().size()) : 0; }
    const ClassData* Entry(int index) const;

    virtual void OnLeft() = 0;
    virtual void OnRight() = 0;
    void Awake() override;
    void OnDestroy() override;
    // The class texts of an entry.
    void SetDataHeroClass(const ClassData& data);

protected:
    // Whether the right arrow may step on from the first class.
    virtual bool RightAtFirst() const = 0;
    void UpdateButtonState();
    void Step(int by);
    int _currentIndex = 0;
};

// The training tab's picker: the class the training gives.
class TrainingGroup : public ClassPickerBase {
public:
    std::string CurrentClassName;

    void SetByName(const std::string& className);
    void OnLeft() override { Move(-1); }
    void OnRight() override { Move(1); }
    void Awake() override;

protected:
    bool RightAtFirst() const override;

private:
    void Move(int by);
};

// The class-change tab's picker: the class to change the picked hero into.
class ChangeHeroClassGroup : public ClassPickerBase {
public:
    Engine::Ref<Engine::Image> _classIcon, _check;
    std::string SelectClassName;
    Engine::Event<> onSelectClass;
    Engine::Event<bool> onButtonChangeInteractable;

    const std::string& CurClassName() const { return _curClassName; }
    bool HasSelectCurrentHeroClass() const { return _curClassName.find(SelectClassName) != std::string::npos; }
    void SelectHero(const std::string& nameClass);
    void Reboot() {
        _currentIndex = 0;
        _curClassName.clear();
    }
    void OnLeft() override { Move(-1); }
    void OnRight() override { Move(1); }

protected:
    bool RightAtFirst() const override { return true; }

private:
    void Move(int by);
    void ShowOwnClass();
    std::string _curClassName;
};
