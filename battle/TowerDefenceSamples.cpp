/*
 * Fills a container with copies of tile templates laid out from an authored grid, and moves
 * objects from the keyboard in two ways, by force on a rigid body and by setting the position.
 * Init builds the whole grid in one pass, while the movers work from the engine's frame and
 * fixed-step callbacks. Builds with WICKER_DEV_TOOLS add two key listeners, one playing effects
 * and one changing the scene.
 */
#include "battle/TowerDefenceSamples.h"

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

#if WICKER_DEV_TOOLS
#include "battle/HAnimationType.h"
#include "battle/SimpleVFX.h"
#endif

void MapManager::Init() {
    const MapData* data = mapData.get();
    Engine::GameObject* container = mapContainer.Get();
    if (!data || !container) return;
    const MatrixLayout& layout = data->map;
    Engine::Runtime& rt = Engine::Runtime::Current();
    for (size_t r = 0; r < layout.rows.size(); ++r)
        for (size_t c = 0; c < layout.rows[r].size(); ++c) {
            const int type = layout.rows[r][c].type;
            // The check guards the index below. With the one default kind only type 0 passes; a 1
            // is logged and its cell skipped.
            if (type < 0 || type >= static_cast<int>(layout.tiles.size())) {
                Engine::Log::Warning("Tile type " + std::to_string(type) + " has no kind", Name());
                continue;
            }
            const std::string& name = layout.tiles[static_cast<size_t>(type)].tilePrefab;
            if (name.empty()) continue;
            const Engine::Vector3 at{static_cast<float>(r), static_cast<float>(c), 0};
            Engine::GameObject* cell = rt.Instantiate(name, &container->transform());
            if (!cell) continue;
            // The position is local, so the grid follows its container; it is set before the node
            // learns its cell.
            cell->transform().SetLocalPosition(at);
            if (auto* node = cell->GetComponent<INode>()) node->Init(static_cast<int>(r), static_cast<int>(c));
        }
}

void PlayerController::Start() { rb = GetComponent<Engine::Rigidbody2D>(); }

void PlayerController::FixedUpdate() {
    Engine::Rigidbody2D* body = rb.Get();
    if (!body) return;
    const bool shift = Engine::Input::GetKey("Left Shift") || Engine::Input::GetKey("Right Shift");
    body->AddForce({Engine::Input::GetAxisRaw("Horizontal") * speed * (shift ? 2.f : 1.f), 0});
    if (Engine::Input::GetKeyDown("Space")) body->velocity.y = kJumpSpeed;
    // Cancels the body's turn: a body at 30 gives its child -30.
    if (transform().childCount() > 0) transform().GetChild(0)->SetLocalRotation(-body->rotation());
}

void PlayerMovement::Update() {
    move = {Engine::Input::GetAxisRaw("Horizontal"), Engine::Input::GetAxisRaw("Vertical")};
}

void PlayerMovement::FixedUpdate() {
    const Engine::Vector3 at = transform().position();
    // At speed 2 and a fixed step of 0.02 s, a full axis moves the object 0.04 units.
    const float step = speed * Engine::Time::FixedDeltaTime();
    transform().SetPosition({at.x + move.x * step, at.y + move.y * step, at.z});
}

#if WICKER_DEV_TOOLS
void TestBoosterEffect::Update() {
    struct Key {
        const char* name;
        HAnimationType type;
        float time;
    };
    static constexpr Key kKeys[] = {{"I", HAnimationType::BOOSTER_MEDICAL_KIT, 0},
                                    {"O", HAnimationType::BOOSTER_HEALTH_POTION, 40},
                                    {"P", HAnimationType::BOOSTER_POTION_OF_SWIFT_ATTACK, 15}};
    for (const Key& k : kKeys) {
        // Each key is tested on its own, so two keys released in one frame start two effects.
        if (!Engine::Input::GetKeyUp(k.name)) continue;
        Engine::GameObject* fx = Engine::Runtime::Current().Instantiate(_prefabVFX, transform().position());
        if (auto* vfx = fx ? fx->GetComponent<SimpleVFX>() : nullptr) vfx->Play(k.type, k.time);
    }
}

void NextScene::Update() {
    if (!Engine::Input::GetKeyDown("M")) return;
    Engine::Runtime& rt = Engine::Runtime::Current();
    rt.LoadScene(rt.ActiveScene().buildIndex() + 1);
}
#endif
