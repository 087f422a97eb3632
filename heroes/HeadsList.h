#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

#include <functional>
#include <string>

class HeadInListView;
class HeroIconData;
class HeroView;

// Builds a row of hero heads from a head template under `_iconParent`: the
// hero's picture, class background, hit-point fill and level, greyed and
// without its button when not enabled, enlarged when selected.
class HeadsList : public Engine::Component {
public:
    using HeroTest = std::function<bool(HeroView&)>;

    Engine::Ref<Engine::GameObject> _iconParent;
    std::string _iconPref;
    Engine::Sprite _adv = "heads/back_adv", _war = "heads/back_war", _arc = "heads/back_arc";
    Engine::Sprite _disabledHeadBack = "heads/back_disabled";
    Engine::Sprite _advIcon = "heads/adv/icon", _warIcon = "heads/war/icon", _arcIcon = "heads/arc/icon";
    const HeroIconData* iconData = nullptr;  // the scene's (LinksUtil) when not set

    Engine::GameObject* IconParent() const { return _iconParent.Get(); }
    void Clear();
    // Hides the heads under `parent` at once and destroys them at the frame's end.
    static void ClearHeads(Engine::GameObject* parent);
    HeadInListView* Add(HeroView& hero, std::function<void(HeroView&)> onClick, const HeroTest& isEnabledButton,
                        const HeroTest& isSelectedButton);
    Engine::Sprite GetIcon(const std::string& rank) const;
};
