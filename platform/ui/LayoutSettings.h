#pragma once

#include "platform/core/Component.h"

#include <array>

namespace Engine {

// A component whose plain fields the layout pass reads (fitters, layout
// groups, layout elements). The fields are set without notice, so every
// layout pass compares them with what it saw last (UISystem keeps the awake
// ones) and lays their object out again when they changed.
class LayoutSettings : public Component {
public:
    using Values = std::array<float, 16>;

    ~LayoutSettings() override;
    void Awake() override;
    void OnDestroy() override;
    // True when the settings differ (bit for bit) from those of the last call.
    bool SettingsChanged();

protected:
    virtual Values Settings() const = 0;

private:
    void Unwatch();
    Values seen_{};
    bool watched_ = false;
};

}  // namespace Engine
