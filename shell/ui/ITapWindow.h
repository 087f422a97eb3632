#pragma once

class UIHandler;
namespace Engine {
class GameObject;
}

// A unit that opens its information window when the player taps it in the
// world: the monster window for a monster, the hero card for a hero. The
// window host asks the nearest one at or above the tapped object; the unit
// types, which live above the shell with their windows, override it.
class ITapWindow {
public:
    virtual ~ITapWindow() = default;
    // `tapped` is the object the tap hit: this unit's own or one of its
    // children. Opens nothing when the unit does not show a window now.
    virtual void OpenTapWindow(UIHandler& host, Engine::GameObject& tapped) = 0;
};
