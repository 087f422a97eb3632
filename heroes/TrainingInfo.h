#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/Widget.h"

#include <array>
#include <string>
#include <vector>

class HeadsList;
class HeroView;

// The pictures and texts of one class on the training panel.
struct TrainingData {
    std::string name, desc;
    Engine::Sprite iconL, iconR;
};

// The older training panel: three heroes of shown level 3 or more, in no team
// and not "Warrior", merge into one hero of the panel's class for 20000
// coins; the last of the highest level keeps its record. While the tutorial's
// merge step is open it points a hand at the first pickable head and then at
// the merge button, and the merge through that hand completes the step.
// Placed hidden in the level interface; opened by name with [class].
class TrainingInfo : public Widget {
public:
    static constexpr int kPrice = 20000;
    static constexpr const char* kPriceOn = "<#81170F>20K<sprite=0>";
    static constexpr const char* kPriceOff = "<#505050>20K<sprite=4>";

    Engine::Color colorWarrior = Engine::Color::FromRgba8(255, 116, 79);
    std::string _iconPref;
    Engine::Ref<Engine::GameObject> _iconParent;
    Engine::Ref<Engine::Animator> _animator;
    std::vector<Engine::Ref<Engine::GameObject>> _positions;
    Engine::Ref<Engine::Button> _button, _btnClose;
    std::vector<TrainingData> _trainingDatas;
    Engine::Ref<Engine::TextLabel> _caption, _desc, _price;
    Engine::Ref<Engine::Image> _imageL, _imageR;
    Engine::Ref<HeadsList> _headsList;
    // Shown while the animator's "Glow" is set.
    Engine::Ref<Engine::GameObject> _glow;
    Engine::Ref<Engine::GameObject> handTutor;

    // The classes "Warrior" and "Archer".
    static std::vector<TrainingData> Authored();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // [class text]: Show(target).
    void Show(const ObjectArrayPtr& param) override;
    using Widget::Show;
    void Show(const std::string& target);
    void Hide() override;
    void Add(HeroView& hero);
    void Remove(HeroView& hero);
    void Upgrade();

    const std::string& Target() const { return _target; }
    HeroView* Placed(int place) const;
    int FilledCount() const;
    static bool CanPick(HeroView& hero);

private:
    void UpdateHeadList();
    bool IsPlaced(const HeroView& hero) const;
    Engine::GameObject* NewHand(Engine::Transform& parent, Engine::Vector3 position);
    Engine::Routine ClearAfterMerge();

    std::string _target;
    std::array<Engine::Ref<HeroView>, 3> _heroesOnPosition;
    bool _shown = false;  // shown before its first frame: not hidden at start
};
