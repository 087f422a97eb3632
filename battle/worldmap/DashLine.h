#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

// The dotted line from one map point to the next: its children are the
// dashes in drawing order. DrawLine shows them one by one and raises onEnd
// after the wait that follows the last dash.
class DashLine : public Engine::Component {
public:
    static constexpr float kDashSeconds = 0.047f;

    Engine::Event<> onEnd;

    void DrawLine();
    void ShowFull(bool show);
    int VisibleDashes() const;

private:
    Engine::Routine Draw();
};
