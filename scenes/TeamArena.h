#pragma once

namespace Engine {
class Runtime;
}

// "TeamArena": the fight-team window over a single target with the saved
// roster's first heroes on the field, for headless checks and the developer,
// run with `--scene TeamArena`.
void RegisterTeamArena(Engine::Runtime& runtime);
