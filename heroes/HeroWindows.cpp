/*
 * Registers the build functions of the hero windows under their template names and lists two of
 * those names among a host's window templates, leaving out names already there, so calling it
 * again for the same host adds nothing.
 */
#include "heroes/HeroWindows.h"

#include "heroes/HWTrainingBuilder.h"
#include "heroes/HWUnitInfoBuilder.h"
#include "heroes/TrainingInfoBuilder.h"
#include "platform/core/Runtime.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>

namespace {
constexpr const char* kWindows[] = {HWUnitInfoBuilder::kTemplate, HWTrainingBuilder::kTemplate};
}

void RegisterHeroWindows(Engine::Runtime& runtime) {
    runtime.RegisterTemplate(HWUnitInfoBuilder::kTemplate, HWUnitInfoBuilder::Build);
    runtime.RegisterTemplate(HWTrainingBuilder::kTemplate, HWTrainingBuilder::Build);
    TrainingInfoBuilder::Register(runtime);
}

void AddHeroWindows(UIHandler& host) {
    for (const char* name : kWindows)
        if (std::find(host._windowsPrefabs.begin(), host._windowsPrefabs.end(), name) == host._windowsPrefabs.end())
            host._windowsPrefabs.emplace_back(name);
}
