#pragma once

namespace Engine {

class DiContainer;

// Field injection: a component (or a plain object the container creates)
// implementing this receives the container once it exists, and takes the
// services it needs from it. Scene objects get it when their scene's container
// is built, template instances when the container instantiates or injects them.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(DiContainer& container) = 0;
};

}  // namespace Engine
