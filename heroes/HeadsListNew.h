#pragma once

#include "platform/core/Ref.h"

#include <functional>
#include <string>

class HeadInListView;
class HeroIconData;
class HeroView;
struct HeroData;
namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

// A second head-row builder: heads from a template under a parent, for a hero
// on the field or for a roster record (a bonus card shows its lock and the
// level it opens at).
class HeadsListNew {
public:
    using HeroTest = std::function<bool(HeroView&)>;
    using DataTest = std::function<bool(const HeroData&)>;

    HeadsListNew(const HeroIconData& icons, Engine::Transform& parent, std::string iconPref, bool showSign);

    // Destroys the heads under the parent.
    void Clear();
    // A head drawn for a record: selected look, full health, no sign.
    static void Set(const HeroData& hero, HeadInListView& head);
    HeadInListView* Add(HeroView& hero, std::function<void(HeroView&)> onClick, const HeroTest& isEnabled,
                        const HeroTest& isSelected);
    // A head for a record. With no isSelected test the head looks selected;
    // with no isEnabled test its button is on. A non-empty caption replaces the
    // level text; a bonus card shows openLvl.
    HeadInListView* Add(const HeroData& hero, std::function<void(const HeroData&)> onClick, const DataTest& isEnabled,
                        const DataTest& isSelected, int openLvl, const std::string& caption, bool isBonusCard);

    const HeroIconData& Icons() const { return *icons_; }

private:
    HeadInListView* NewHead();
    static void DropSign(HeadInListView& head);

    const HeroIconData* icons_;
    Engine::Ref<Engine::GameObject> parent_;
    std::string iconPref_;
    bool showSign_;
};
