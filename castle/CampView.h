#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Tilemap.h"

// The camp on the level map while no castle stands: a prompt to build the
// castle, and the camp's animation while the prompt is hidden.
class CampView : public Engine::Component {
public:
    Engine::Ref<Engine::Tilemap> _ground;
    Engine::Ref<Engine::GameObject> _buildCastlePopUp;
    Engine::Ref<Engine::GameObject> _armature;

    void Start() override;
    // The prompt's button: the castle, free of charge.
    void BuildCastle();

private:
    void UpdateBuildCastlePopUp();
};
