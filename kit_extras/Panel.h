#pragma once

#include "kit_extras/IPanel.h"
#include "platform/core/Component.h"

namespace WickerTools {

// Base panel: Show and Close are ignored while a show or close animation
// runs; the hooks below run the animation (none here) and report the end of
// a close to the manager through its callbacks.
class Panel : public Engine::Component, public IPanel {
public:
    CloseStartCallback PanelCloseStartCallback;
    CloseFinishCallback PanelCloseFinishCallback;
    bool IsShowingAnim = false;
    bool IsClosingAnim = false;
    bool IsPanelShown = false;

    Engine::GameObject* GetPanelObject() override { return &gameObject(); }
    bool IsShowing() const override { return IsShowingAnim; }
    bool IsClosing() const override { return IsClosingAnim; }
    bool IsCanCloseByBack() const override { return m_isCanCloseByBack; }
    void InitCloseCallbacksInUIManager(CloseStartCallback onStart, CloseFinishCallback onFinish) override;
    virtual bool IsDeleteOnClose() const { return false; }
    void Show() override;
    void Close() override;

    virtual void OnShowStart() {}
    virtual void OnShowFinish() { IsShowingAnim = false; }
    virtual void OnCloseStart();
    virtual void OnCloseFinish();

protected:
    void RaiseCloseStart();

    bool m_isCanCloseByBack = false;
};

}  // namespace WickerTools
