/*
 * Turns an item's amount into a number of icons and makes them one by one in a coroutine. Init
 * settles the count; CreateIcons then waits for a spawn, places and scales the icon, starts its
 * flight and loads its picture before going on to the next. A Ref to the destination is carried
 * along, because it may be destroyed while icons are still being made.
 */
#include "kit_extras/UIResVFXBunchAsync.h"

#include "kit/ExtensionMethods.h"
#include "kit_extras/AssetSpawner.h"
#include "kit_extras/UIResVFXAsync.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace WickerTools {

int UIResVFXBunchAsync::IconCount(const Wicker::Item* item) {
    const int n = item ? item->amount : kDefaultIcons;
    // An amount of 40 gives 12 icons, a negative one gives 0.
    return std::clamp(n, 0, kMaxIcons);
}

Engine::RoutineHandle UIResVFXBunchAsync::Init(const Wicker::Item* Item, std::string IconPath,
                                               Engine::Transform* Destination, Engine::Vector3 StartPos, float Scale,
                                               std::function<void()> done) {
    const int n = IconCount(Item);
    // With nothing to fly, done runs before Init returns and the handle is empty.
    if (n == 0) {
        if (done) done();
        return {};
    }
    Engine::Ref<Engine::GameObject> dest(Destination ? &Destination->gameObject() : nullptr);
    return StartCoroutine(CreateIcons(n, std::move(IconPath), dest, StartPos, Scale, std::move(done)));
}

Engine::Routine UIResVFXBunchAsync::CreateIcons(int n, std::string iconPath,
                                                Engine::Ref<Engine::GameObject> destination, Engine::Vector3 startPos,
                                                float scale, std::function<void()> done) {
    Engine::Ref<Engine::GameObject> container(&gameObject());
    for (int i = 0; i < n; ++i) {
        Engine::GameObject* icon = nullptr;
        // The callback writes to a local by reference; that local lives in the coroutine's frame,
        // so it is still there after the wait.
        co_await AssetSpawner::SpawnRoutine(ResVFXAsyncAddressablePath, container, true, std::nullopt,
                                            [&icon](Engine::GameObject* made) { icon = made; });
        if (!icon) co_return;  // a failed spawn ends the burst
        icon->transform().SetPosition(startPos);
        icon->transform().SetLocalScale({scale, scale, scale});
        if (auto* fly = icon->GetComponent<UIResVFXAsync>())
            fly->SetDistort(i, destination ? &destination->transform() : nullptr,
                            i == n - 1 ? container.Get() : nullptr, {});
        // After SetDistort hid the icon: a load owned by a hidden image would
        // stop with it, so the picture is set before the icon first shows.
        ExtensionMethods::LoadSpriteAsync(icon->GetComponentInChildren<Engine::Image>(true), iconPath);
    }
    if (done) done();
}

}  // namespace WickerTools
