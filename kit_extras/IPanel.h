#pragma once

#include <functional>

namespace Engine {
class GameObject;
}

namespace WickerTools {

class IPanel;
using CloseStartCallback = std::function<void(IPanel*)>;
// The bool says whether the manager should delete the panel.
using CloseFinishCallback = std::function<void(IPanel*, bool)>;

// A panel a UI manager can show, close and be told about when a close ends.
class IPanel {
public:
    virtual ~IPanel() = default;
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual Engine::GameObject* GetPanelObject() = 0;
    virtual bool IsShowing() const = 0;
    virtual bool IsClosing() const = 0;
    virtual bool IsCanCloseByBack() const = 0;
    virtual void InitCloseCallbacksInUIManager(CloseStartCallback onStart, CloseFinishCallback onFinish) = 0;
};

}  // namespace WickerTools
