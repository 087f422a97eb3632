/*
 * Pays out a collected reward once and takes it off the map, leaving time for its last animation.
 */
#include "battle/MonsterReward.h"

#include "battle/HutHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"
#include "shell/GameData.h"

void MonsterReward::GetReward() {
    if (!ItemReward.empty()) {
        if (Game::Data::saver) Game::Data::saver->inventoryAdd(ItemReward);
        if (HutHooks::Get().flyItem) HutHooks::Get().flyItem(ItemReward, gameObject());
    }
    if (Engine::ArmatureComponent* armature = _armatureComponent.Get()) armature->Play("3", 0);
    // The object lives one more second so "3" can be seen, which is why the collider must go off
    // now.
    Engine::Object::Destroy(&gameObject(), 1);
    if (auto* box = gameObject().GetComponentInChildren<Engine::BoxCollider2D>(true)) box->SetEnabled(false);
}

void MonsterReward::Destroy() { Engine::Object::Destroy(&gameObject()); }
