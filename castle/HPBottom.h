#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "shell/ui/HButton.h"
#include "shell/ui/Widget.h"

#include <any>
#include <functional>
#include <string>

// The navigation bar at the bottom of the level screen (published as
// instance() when created): the gem shop, the hero card, the inventory, the
// training window and the quests, and the switch between the battle map and
// the castle screen (IsKingdom reads which is shown). It marks a hero that
// can wear a better item, points at the castle while an upgrade is
// affordable and explains the training button until the barracks stand. On
// boss levels it shows its second button set. It follows the HUD's
// bottom-panel event.
class HPBottom : public Widget {
public:
    Engine::Ref<Engine::Canvas> _canvas;
    Engine::Ref<Engine::Button> _btnShop, _btnHeroes, _btnCastle, _btnBattle, _btnTrain;
    Engine::Ref<Engine::GameObject> _markHeroes, _markItems;
    Engine::Ref<Engine::GameObject> _buttonsCommon, _buttonsBoss;
    Engine::Ref<Engine::GameObject> _arrowCastle;
    Engine::Ref<Engine::GameObject> TutorCastle, TutorHero;
    bool IsPlayMenu = false;
    int _tick = 0;
    bool init = false;
    bool canTrainPrev = false;

    static HPBottom* instance() { return s_instance.Get(); }

    // True while the castle screen is shown and the battle button offered.
    bool IsKingdom() const;

    void Shop();
    void Heroes();
    void Castle();
    void Battle();
    void Items();
    void Train();
    void Quests();
    void Events() {}

    void ShowHideButtons(const std::any& payload);
    void Interactive(Engine::Component& button, bool on);
    // The castle screen opened (true) or closed (false) by any opener: the
    // switch buttons follow at once, unless this bar's own switch is under
    // way. An open castle screen lies under the bar.
    void FollowKingdom(bool kingdom);
    void UpdateMarkHeroes();
    Engine::GameObject* TutorHandHeroes(const std::string& handTemplate);
    Engine::GameObject* TutorHandCastle(const std::string& handTemplate);
    Engine::Routine Delay(float seconds, std::function<void()> callback);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static Engine::CanvasGroup* Group(Engine::Button* button);
    HButton* CastleHButton() const;
    HButton* TrainHButton() const;
    Engine::GameObject* TutorHand(Engine::Button* button, const std::string& handTemplate);
    Engine::Routine HideForAWhile();
    void SwitchDone(bool kingdom);
    // A castle screen is open and not closing.
    bool KingdomShown() const;

    // From a tap on the castle or battle button until the swap is done.
    bool _switching = false;

    static inline Engine::Ref<HPBottom> s_instance;
};
