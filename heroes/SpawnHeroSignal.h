#pragma once

#include <optional>
#include <string>

// A request to put a saved hero on the map; no name asks for a recruit.
struct SpawnHeroSignal {
    std::optional<std::string> HeroName;
};

// Declared for the team's bookkeeping; nothing fires or handles it.
struct HeroDeathSignal {
    std::string HeroName;
};
