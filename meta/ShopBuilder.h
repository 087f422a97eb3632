#pragma once

class HPShop;
class UIHandler;
namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

// Templates of the gem shop (blocks, cards, the advert bonus cell and the
// two small shop windows) and the shop panel of a level scene.
namespace ShopBuilder {

inline constexpr const char* kCategoryTemplate = "ShopCategory";
inline constexpr const char* kCategoryBonusTemplate = "ShopCategoryBonus";
inline constexpr const char* kCardTemplate = "ItemShop";
inline constexpr const char* kBonusCellTemplate = "ItemBonusShop";

void Register(Engine::Runtime& runtime);
// The panel on the level's interface root, below the HUD's top bar; it joins
// the host's panels (GetPanelNamed("HPShop")).
HPShop* BuildShop(Engine::GameObject& uiRoot, UIHandler& host);

}  // namespace ShopBuilder
