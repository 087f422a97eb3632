#pragma once

namespace Engine {

// A service the container advances once per frame. Bindings to a type's
// interfaces (BindInterfacesTo / BindInterfacesAndSelfTo) register it for
// ticking; ticks run in binding order.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

}  // namespace Engine
