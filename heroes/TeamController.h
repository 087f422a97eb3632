#pragma once

#include "battle/IMark.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class HeadsList;
class HeroPositionView;
class HeroView;
class MonsterView;

// The team section of the monster window: up to six slots with previews of
// the chosen heroes and the team's sums, a head row to add or remove heroes,
// and one button that first fills the team and then sends it. The team lives
// in the target's fighter list; `Marks` holds every target that has had a
// team, so pickers can tell heroes busy elsewhere.
class TeamController : public Engine::Component {
public:
    static constexpr const char* kAttackCaption =
        "<font=\"Grobold SDF\" material=\"Grobold Atlas Material Yellow Shadow\"><#81170F>Attack</color></font>";
    static constexpr const char* kAutofillCaption =
        "<font=\"Grobold SDF\" material=\"Grobold Atlas Material Blue Shadow\"><#0A3355>Autofill</color></font>";
    static constexpr const char* kDisabledCaption =
        "<font=\"Grobold SDF\" material=\"Grobold Atlas Material Gray Shadow\"><#4B4744>Autofill</color></font>";

    struct Slot {
        Engine::Ref<Engine::GameObject> slot;
        Engine::Ref<Engine::Image> background;
        Engine::Ref<HeroPositionView> position;
    };
    // A target with its owner, so a destroyed target drops out by itself.
    struct MarkRef {
        IMark* mark = nullptr;
        Engine::Ref<Engine::Component> owner;
    };

    std::vector<Slot> _positions, _positionsBoss, _positionsTower;
    Engine::Ref<Engine::TextLabel> _attack, _hp, _level;
    Engine::Ref<Engine::Image> _button;
    Engine::Ref<Engine::TextLabel> _buttonCaption;
    Engine::Sprite _buttonAutofill = "button_blue", _buttonRetreat = "button_yellow", _buttonDisabled = "button_gray";
    Engine::Ref<Engine::GameObject> _buttonGlow;
    Engine::Ref<HeadsList> _headsList;
    bool hadNone = false;
    // Size of a slot's preview armature (doubled for an archer), facing left.
    float previewScale = 25;
    // Closes the monster window when the team is sent (its owner sets it).
    std::function<void()> hideWindow;

    static std::vector<MarkRef>& Marks();
    // The hero's AI walks it to its target's slots (or back to its post).
    static void SendToPatrol(Engine::GameObject& hero);
    static bool InMarks(const IMark* mark);
    // The hero is among the fighters of some marked target.
    static bool InAnyTeam(const Engine::GameObject& hero);
    static void Remove(const IMark* mark);

    void Show(MonsterView& mark, bool isBoss);
    void Autofill();
    void Clear();
    void Remove(int index);
    // The team of the shown target (never null while shown).
    FighterList* Fighters() const;
    const std::vector<HeroView*>& Available() const { return available_; }
    int IsFilled() const;

private:
    void Add(HeroView& hero);
    void UpdateUI();
    void UpdateHeadList();
    void UpdateFighters();
    void UpdateButtonStyle(bool filled);
    void BuildPreview(HeroView& hero, int index);
    bool BusyElsewhere(const Engine::GameObject& hero) const;
    bool InTeam(const Engine::GameObject& hero) const;
    std::vector<Slot>& Current() { return *current_; }

    std::vector<Slot>* current_ = &_positions;
    std::array<Engine::Ref<Engine::GameObject>, 6> _spawnedHeroes;
    IMark* _mark = nullptr;
    Engine::Ref<MonsterView> _monsterView;
    std::vector<HeroView*> available_;
};
