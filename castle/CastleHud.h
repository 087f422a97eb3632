#pragma once

namespace Engine {
class GameObject;
}
class CastleView;

// The castle's pieces of the level screen: the prompt to build the castle
// while none stands (the castle model shows and hides it), and the second
// display of the castle's coin cycle (CastleCoinsView) at the top right.
void AddCastleHud(Engine::GameObject& canvas, CastleView& castle);
