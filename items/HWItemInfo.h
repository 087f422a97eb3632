#pragma once

#include "items/ItemInfo.h"
#include "platform/core/Ref.h"
#include "shell/ui/HButton.h"
#include "shell/ui/Widget.h"

// The item card window around ItemInfo. Arguments: [item string] for the
// view-only card, or [HeroData*, item string, bool worn, int slot] for the
// hero form. It closes once (after its close animation) on close, ok, or
// when an item was put on or taken off.
class HWItemInfo : public Widget {
public:
    Engine::Ref<ItemInfo> _itemInfo;
    Engine::Ref<HButton> _btnClose, _btnOk;

    using Widget::Show;
    void Awake() override;
    void Init(const ObjectArrayPtr& param) override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;
    bool IsClosing() const { return _closing; }

private:
    void OnClose() { Hide(); }
    bool _closing = false;
};
