#pragma once

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine
class HeadsList;
class TeamController;

// The hero head template of every head row.
inline constexpr const char* kHeroHeadTemplate = "HeroHead";

void RegisterTeamTemplates(Engine::Runtime& runtime);
// Builds the fight-team section on `parent` (540 x 960 and larger screens):
// six slots in two rows, the sums, the head row and the action button.
TeamController* BuildTeamSection(Engine::GameObject& parent);
// The head row at the bottom of a hero window `panel` (seven heads and an
// enlarged selected one fit it); the list component sits on the panel.
HeadsList* BuildHeadRow(Engine::GameObject& panel);
