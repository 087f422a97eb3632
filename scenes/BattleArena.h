#pragma once

namespace Engine {
class Runtime;
}

// "BattleArena": a small battle field for headless checks and the developer,
// run with `--scene BattleArena`. One hero stands before hut "arena" of the saved
// level and fights its monsters to the end, with the castle's damage numbers
// and kill rewards connected.
void RegisterBattleArena(Engine::Runtime& runtime);
