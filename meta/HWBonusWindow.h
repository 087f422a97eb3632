#pragma once

#include "castle/CoinsController.h"
#include "castle/GemsController.h"
#include "meta/Bonus.h"
#include "meta/PlayReward.h"
#include "meta/SceneWallets.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLabel.h"
#include "shell/ui/FeedbackType.h"
#include "shell/ui/Widget.h"

#include <memory>
#include <string>

// The life cycle every bonus window shares: opened with [bonus, sender] by
// a ticket, it offers the bonus for a rewarded advert (its PlayReward) or
// for gems, and declines on close (UI_WINDOW_BONUS_CLOSE, so the ticket
// recharges). While it is open the heroes halt ("PauseInfo"). A grant runs
// once; each member says what it grants and how it describes the bonus.
class HWBonusWindow : public Widget {
public:
    Engine::Ref<Engine::Button> _btnBuy, _btnAds, _btnClose;
    Engine::Ref<Engine::TextLabel> _labelBtnBy, _labelDescription;
    // Shown when no advert could be played.
    Engine::Ref<Engine::TextLabel> _labelNoAdvert;
    Engine::Ref<PlayReward> _playReward;
    std::shared_ptr<Bonus> _bonus;
    Engine::Ref<Engine::Component> _sender;
    // The scene's wallets, from its container; wallets over the save without
    // a counter when the scene has none.
    CoinsController* _coinsController = nullptr;
    GemsController* _gemsController = nullptr;

    static constexpr const char* kNoAdvertText = "No video is ready yet. Try again in a moment.";

    void Awake() override;
    void Start() override;
    void Init(const ObjectArrayPtr& param) override;
    void Show() override;
    using Widget::Show;
    void Hide() override;
    void OnDestroy() override;

    void OnAds();
    void OnBuy();
    void OnClose();
    void PurchasingBonus();

    // "{price}<sprite="icons_currency" index=6>", index 7 when the gem
    // button cannot be used.
    static std::string GemLabel(int price, bool interactable);
    // "2m 0 s" above a minute, else "30 seconds".
    static std::string DurationText(float seconds);
    bool Granted() const { return _granted; }

protected:
    virtual std::string Placement() const = 0;
    virtual std::string GemItemName() const = 0;
    virtual std::string Description() = 0;
    virtual void Grant() = 0;
    virtual int Price() const { return _bonus ? _bonus->AnotherPrice() : 0; }
    // The decline: the ticket recharges.
    virtual void Decline();
    virtual void OnHidden() { DestroyAfterClose(); }
    // Hides, then opens the reward popup that hands the bonus back.
    void HideWithPopup(FeedbackType kind, const std::string& text);
    void ShowNoAdvert();
    static void RemoveHandlers(Engine::Button* b);

private:
    SceneWallets _wallets;
    bool _granted = false;
    bool _hidden = false;
};
