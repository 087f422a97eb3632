#pragma once

namespace Engine {
class Runtime;
}

// "TowerDefence": the older tower-defence design's pieces at work, for
// headless checks and the developer, run only with `--scene TowerDefence`
// (no menu leads there). Above, the prototype: a grid map with a road,
// waves of walkers sent by "Next wave", towers that shoot them and a tower
// icon dragged onto the field to buy one. Below, the older design: a tower
// with its range and action buttons (build, strike, sell) beside three
// targets, and the spells bar with the air strike.
void RegisterTowerDefenceScene(Engine::Runtime& runtime);
