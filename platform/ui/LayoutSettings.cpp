/*
 * Detects changed layout settings by comparing a component's current values with the copy kept
 * from the last look.
 */
#include "platform/ui/LayoutSettings.h"

#include "platform/ui/UISystem.h"

#include <cstring>

namespace Engine {

LayoutSettings::~LayoutSettings() { Unwatch(); }

void LayoutSettings::Awake() {
    seen_ = Settings();
    watched_ = true;
    UISystem::WatchLayoutSettings(this);
}

void LayoutSettings::OnDestroy() { Unwatch(); }

// OnDestroy and the destructor both call this; the flag makes a repeated call do nothing.
void LayoutSettings::Unwatch() {
    if (!watched_) return;
    watched_ = false;
    UISystem::UnwatchLayoutSettings(this);
}

bool LayoutSettings::SettingsChanged() {
    const Values now = Settings();
    if (std::memcmp(now.data(), seen_.data(), sizeof(Values)) == 0) return false;
    seen_ = now;
    return true;
}

}  // namespace Engine
