#pragma once

#include "platform/core/Component.h"

// The look of a placed panel's open and close clips: while the panel's
// animator is in its "Close" state the panel's canvas group is transparent
// and takes no taps; in any other state it is shown. Both sit on the panel's
// object.
class PanelStateLook : public Engine::Component {
public:
    void LateUpdate() override;
};
