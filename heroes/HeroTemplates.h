#pragma once

namespace Engine {
class Runtime;
}

// The hero unit template every hero is built from.
inline constexpr const char* kHeroUnitTemplate = "HeroUnit";

void RegisterHeroTemplates(Engine::Runtime& runtime);
