#pragma once

namespace Engine {
class DiContainer;
class GameObject;
}  // namespace Engine

// The castle's part of a level scene. InstallCastleBindings binds, in this
// order, the coin, gem and pickaxe wallets (over the save, with the HUD's
// counters when the scene has them), the scene's castle model, and the
// affordability tick last; AddCastleSceneObjects makes the castle model, the
// reward display on the templates of RegisterCastleTemplates and the mill's
// and the forge's producers. The level scene's installer calls the first, its
// builder the second.
void InstallCastleBindings(Engine::DiContainer& container);
// The two halves, for an installer that binds other services between them:
// the wallets and the castle model first, the affordability tick last.
void InstallWalletBindings(Engine::DiContainer& container);
void InstallCastleButtonBinding(Engine::DiContainer& container);
// With a canvas, the castle's pieces of the level screen go on it (AddCastleHud).
void AddCastleSceneObjects(Engine::GameObject* canvas = nullptr);
