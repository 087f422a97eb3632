/*
 * Shows how many monsters are left and, through Destroy, turns the hut into a ruin, calls the
 * rebuild hook and plays an animation that a coroutine removes.
 */
#include "battle/DestroyHutView.h"

#include "battle/HutHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/SpriteRenderer.h"

void DestroyHutView::SetMonstersLeft(int count) {
    Engine::TextLabel* label = _monsterCount.Get();
    if (!label) return;
    Engine::Transform* backdrop = label->transform().parent();
    if (count <= 0) {
        if (backdrop) backdrop->gameObject().SetActive(false);
        return;
    }
    label->SetText("x" + std::to_string(count));
}

void DestroyHutView::SetCount(bool shown) {
    // Switches the label alone, so a backdrop hidden by SetMonstersLeft stays hidden.
    if (Engine::TextLabel* label = _monsterCount.Get()) label->gameObject().SetActive(shown);
}

void DestroyHutView::Destroy() {
    if (auto* sr = GetComponent<Engine::SpriteRenderer>(); sr && !_spriteDestroyed.empty())
        sr->sprite = _spriteDestroyed;
    if (HutHooks::Get().enableRebuild) HutHooks::Get().enableRebuild(gameObject());
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // Returning here is the normal end for a hut without an animation; the steps above are already
    // done.
    if (_animationPrefab.empty() || !runtime.HasTemplate(_animationPrefab)) return;
    _levelUp = runtime.Instantiate(_animationPrefab, &transform());
    StartCoroutine(RemoveAnimation());
}

Engine::Routine DestroyHutView::RemoveAnimation() {
    co_await Engine::WaitForSeconds{1};
    // The animation may be gone after the wait, hence the check.
    if (Engine::GameObject* anim = _levelUp.Get()) Engine::Object::Destroy(anim);
}
