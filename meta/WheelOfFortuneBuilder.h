#pragma once

class UIHandler;
class HPWheelOfFortune;
class WheelOfFortuneIcon;
namespace Engine {
class GameObject;
}

// The wheel of fortune's panel (a placed panel of the level interface, its
// prizes from the table WheelOfFortune) and its HUD icon under `tickets`.
namespace WheelOfFortuneBuilder {
HPWheelOfFortune* Build(Engine::GameObject& ui, UIHandler& host, Engine::GameObject& tickets);
}
