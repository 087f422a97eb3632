#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <functional>
#include <optional>
#include <string>

namespace WickerTools {

// Asynchronous instantiation of a template by its address: the instance is
// made one frame after the call, as an asset system would deliver it. The
// routines run on a hidden object kept across scene loads, so callers that
// are not components can spawn too.
class AssetSpawner : public Engine::Component {
public:
    // done gets the instance, or nullptr when the address names no template
    // or the parent given was destroyed while waiting (cancelled).
    using Done = std::function<void(Engine::GameObject*)>;

    static void Spawn(std::string address, Engine::Transform* parent, std::optional<Engine::Vector3> position,
                      Done done);
    // The same wait as a routine a caller's own routine can await.
    static Engine::Routine SpawnRoutine(std::string address, Engine::Ref<Engine::GameObject> parent, bool hadParent,
                                        std::optional<Engine::Vector3> position, Done done);

private:
    static AssetSpawner& Instance();
};

}  // namespace WickerTools
