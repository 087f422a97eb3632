#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/Widget.h"

#include <array>
#include <string>
#include <vector>

class CellHeroSelect;
class ChangeHeroClassGroup;
class HeadsList;
class HeroView;
class TrainingGroup;
struct HeroData;

// The window of the two ways a hero gets a class. Training merges three
// classless heroes (shown level 3 or more, unhurt, in no team) into the one
// of highest level, which takes the picked class; the other two give their
// items back and are consumed. The class change gives a hero of a class
// another class. Either way the hero's object dies without being brought back
// and the hero is spawned again from the roster in its new class. Opened by
// name with [class] on the training tab, or without arguments on the class
// change tab. Training costs 180 coins and the change 5 gems, as the buttons
// show; when short nothing changes and the shop opens (when the scene has one).
class HWTrainingHeroAndChangeClass : public Widget {
public:
    static constexpr int SOFT = 180;
    static constexpr int HARD = 5;

    Engine::Ref<Engine::Button> _btnClose;
    Engine::Ref<Engine::GameObject> _groupTraining, _groupChangeClass;
    Engine::Ref<TrainingGroup> _training;
    Engine::Ref<ChangeHeroClassGroup> _changeHeroClass;
    Engine::Ref<Engine::Button> _btnToChangeClass, _btnToTraining, _btnUpgrade, _btnChange;
    Engine::Ref<Engine::TextLabel> _labelBtnToChangeClass, _labelBtnToTraining;
    Engine::Ref<Engine::TextLabel> _labelBtnUpgrade, _labelBtnUpgradePrice, _labelBtnChange, _labelBtnChangePrice;
    Engine::Ref<Engine::GameObject> _effectGlowBtnUpgrade, _effectGlowBtnChange;
    // Shown when a training or change is refused for its price.
    Engine::Ref<Engine::TextLabel> _refused;
    std::vector<Engine::Ref<CellHeroSelect>> _cellsHero;
    Engine::Ref<HeadsList> _headsList;
    float previewScale = 200;

    void Awake() override;
    void Init(const ObjectArrayPtr& param) override;
    using Widget::Show;
    void Show() override;
    void Hide() override;
    void Update() override;
    void OnDestroy() override;

    bool IsTraining() const;
    bool IsClosing() const { return _closing; }
    void UpdateHeadList();
    void Add(HeroView& hero);
    void Remove(HeroView& hero);
    void SelectCellHero();
    void OnUpgrade();
    void OnChange();
    void OnToTraining();
    void OnToChangeClass();
    void ClickChangeHero(HeroView& hero);
    void SelectChangeHero();
    void OnButtonChangeInteractable(bool available);
    // The training rules for a head of the training tab.
    static bool CanTrain(HeroView& hero);

    int FilledCount() const { return _countFree; }
    HeroView* Placed(int cell) const;
    HeroView* HeroOnChange() const { return _heroOnChange.Get(); }
    bool UpgradeAvailable() const { return _isUpgradeHeroAvailable; }
    bool ChangeAvailable() const { return _isChangeClassAvailable; }

private:
    void StartAnimationGroup();
    Engine::Routine TrainingTab(float delay, bool toggle);
    Engine::Routine ChangeTab();
    Engine::Routine MergeRoutine();
    Engine::Routine ChangeRoutine();
    Engine::Routine ButtonOff(bool upgrade);
    HeroData* ConsumeHeroes();
    void ChangeHero();
    void UpgradeLook(bool available);
    void ChangeLook(bool available);
    Engine::GameObject* BuildPreview(const HeroData& record, Engine::Transform& anchor);
    bool Pay(bool coins, int amount);
    void Spawn(const std::string& name);

    std::array<Engine::Ref<HeroView>, 3> _heroesOnPosition;
    Engine::Ref<HeroView> _heroOnChange;
    std::string _heroOnChangeName;
    Engine::Ref<Engine::GameObject> _heroArmature, _trainedPreview;
    int _countFree = 0;
    bool _isUpgradeHeroAvailable = false, _isChangeClassAvailable = false;
    bool _isTraining = false, _started = false, _closing = false, _trainingActive = false;
};
