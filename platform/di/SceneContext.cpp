/*
 * Builds a scene's container once and then ticks and disposes it from the component's hooks.
 * Installers run first, then the root bindings are resolved and last the scene's objects are
 * injected, so injected components can ask for anything the installers bound.
 */
#include "platform/di/SceneContext.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Engine {

SceneContext::SceneContext() : container_(std::make_unique<DiContainer>("SceneContext")) {}

SceneContext::~SceneContext() = default;

bool SceneContext::AcceptsInstaller() const {
    if (built_) Log::Warning("Installer added after the scene's container was built; ignored", Name());
    return !built_;
}

void SceneContext::AddInstaller(SceneInstaller& installer) {
    if (AcceptsInstaller()) installers_.push_back({Ref<SceneInstaller>(&installer), nullptr});
}

void SceneContext::AddInstaller(InstallFn install) {
    if (AcceptsInstaller() && install) installers_.push_back({nullptr, std::move(install)});
}

void SceneContext::Build() {
    if (built_ || container_->IsDisposed()) return;
    // Set before the installers run, so that a nested Build returns at once and an installer added
    // by another one is refused.
    built_ = true;
    Scene* scene = gameObject().scene();
    if (scene) container_->SetName(scene->name());
    container_->SetScene(scene);

    auto installers = std::move(installers_);
    installers_.clear();
    for (auto& entry : installers) {
        if (entry.install) {
            entry.install(*container_);
        } else if (SceneInstaller* installer = entry.component.Get()) {
            // Must precede InstallBindings, which reaches the container through Container().
            installer->container_ = container_.get();
            installer->InstallBindings();
        }
    }
    container_->ResolveRoots();
    // Without a scene there is nothing to inject.
    if (!scene) return;
    for (GameObject* root : scene->GetRootGameObjects()) container_->Inject(*root);
}

void SceneContext::Update() { container_->Tick(); }

void SceneContext::OnDestroy() { container_->Dispose(); }

}  // namespace Engine
