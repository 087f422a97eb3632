#pragma once

#include <vector>

namespace Engine {
class GameDataBase;
}

// The experience a hero needs at each 0-based level: column "Experience" of
// table "HeroesExp" in row order, read once on first use and kept.
class LevelUpData {
public:
    static const std::vector<int>& Exp() { return GetExpList(); }
    static const std::vector<int>& GetExpList();
    // Replaces the cached list (tests, or a table read from another folder).
    static void SetExpList(std::vector<int> list);
    static void LoadFrom(Engine::GameDataBase& dataBase);
};
