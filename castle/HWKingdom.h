#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "shell/ui/Widget.h"

// The castle screen: the castle-screen buildings (RoyalBuilding) over the
// battle view, which stays paused for the heroes while it is open; the bottom
// bar stays visible and swaps to its battle button. Entering it opens every
// building offered unbuilt, free of charge. Its two shop buttons open the gem
// shop at the time-rewind category or at its top.
class HWKingdom : public Widget {
public:
    Engine::Ref<Engine::Button> _brnClose, _brnShop, _brnShopHard;

    bool IsClosing() const { return _closing; }

    using Widget::Show;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Show() override;
    void Hide() override;

    void Shop();
    void ShopHard();

private:
    void OnClose() { Hide(); }
    bool _closing = false;
};
