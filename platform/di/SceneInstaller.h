#pragma once

#include "platform/core/Component.h"

namespace Engine {

class DiContainer;

// Base of installer components. A SceneContext that lists the installer calls
// InstallBindings once, while its container is being built and before any
// object of the scene is injected; Container() is the container being built.
class SceneInstaller : public Component {
public:
    virtual void InstallBindings() = 0;

protected:
    DiContainer& Container();

private:
    friend class SceneContext;
    DiContainer* container_ = nullptr;
};

}  // namespace Engine
