#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "shell/ui/Widget.h"

#include <any>
#include <string>
#include <vector>

// The panel at the top of the level screen: the coin and gem counters with
// their "+" buttons (both open the gem shop), the game-speed ticket's place
// and the other group of HUD elements. The other group hides while windows
// are open and comes back once no modal window remains; the ticket is
// invisible on boss levels, on the first two levels and over the start
// screen; a counter can play its currency fly effect unless one of the
// listed windows is open.
class HPLevelInfo : public Widget {
public:
    Engine::Ref<Engine::Button> _btnAddCoin, _btnAddGems;
    Engine::Ref<Engine::GameObject> _otherGroup;
    // The game-speed ticket's place; its canvas group carries the alpha.
    Engine::Ref<Engine::GameObject> _ticketBonusGameSpeed;
    Engine::Ref<Engine::CanvasGroup> _btnsCanvasGroup;
    Engine::Ref<Engine::GameObject> _vfxSoft, _vfxHard;
    Engine::Ref<Engine::RectTransform> _labelSoft, _labelHard;
    bool _isStartScreen = false;
    std::vector<std::string> _exceptions;

    void HideTicketBonusGameSpeed(bool isHide);
    bool HasExceptions() const;
    void AddExceptions();

    void OtherGroupHide(const std::any& payload);
    void AnimationPlay(const std::any& payload);
    void ReactionWheelOfFortuneOpen();
    void ReactionWheelOfFortuneClose();
    void OnShowStart(const std::any& payload);
    void ShopShowCoin();
    void ShopShowHard();
    Engine::Routine Ffx(Engine::Ref<Engine::GameObject> effect, Engine::Ref<Engine::RectTransform> counter);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static bool BossLevel();
    static int SavedLevel();
    void SetPlusButtons(bool on);
};
