/*
 * Copies the sprites for the hut's kind from the art set into the sprite renderer and the destroy
 * view. A missing component or an empty sprite name is skipped, so the template's own look stays,
 * as it does for NONE.
 */
#include "battle/HutStyle.h"

#include "battle/DestroyHutView.h"
#include "battle/LevelBuilderData.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void HutStyle::Set(const LevelBuilderData& builderData) {
    if (_type == HutType::NONE) return;
    const bool tower = _type == HutType::TOWER;
    const std::string& intact = tower ? builderData._tower : builderData._hut;
    const std::string& ruin = tower ? builderData._towerD : builderData._hutD;
    auto* sprite = gameObject().GetComponent<Engine::SpriteRenderer>();
    if (sprite && !intact.empty()) sprite->sprite = intact;
    auto* view = gameObject().GetComponent<DestroyHutView>();
    if (view && !ruin.empty()) view->_spriteDestroyed = ruin;
}
