#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SceneInstaller.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Owns its scene's container. On Awake: runs the installers in the order added,
// creates the non-lazy and ticking bindings, injects every IInjectable component
// of the scene (inactive included). Update ticks the container; as the scene's
// first object it builds before, and ticks before, the scene's other components.
// OnDestroy stops the container; its objects go with this component, later.
class SceneContext : public Component {
public:
    using InstallFn = std::function<void(DiContainer&)>;

    SceneContext();
    ~SceneContext() override;

    DiContainer& Container() { return *container_; }

    // Installers run in the order added; one added after the build is ignored.
    void AddInstaller(SceneInstaller& installer);
    void AddInstaller(InstallFn install);

    // Runs once; Awake calls it. Scene builders may call it earlier.
    void Build();
    bool IsBuilt() const { return built_; }

    void Awake() override { Build(); }
    void Update() override;
    void OnDestroy() override;

private:
    struct Installer {
        Ref<SceneInstaller> component;
        InstallFn install;
    };
    bool AcceptsInstaller() const;

    std::unique_ptr<DiContainer> container_;
    std::vector<Installer> installers_;
    bool built_ = false;
};

}  // namespace Engine
