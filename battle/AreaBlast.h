#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "shell/EventManager.h"

#include <string>
#include <vector>

namespace Engine {
class Collider2D;
}

// Base of the explosions a projectile leaves when it is destroyed in play:
// every allowed collider in the circle is hit once (Hit), then the explosion
// visual and sound follow. Leaving the scene ("SceneQuit", an unload or the
// application quitting) sets isQuitting, and then nothing happens.
class AreaBlast : public Engine::Component {
public:
    float radius = 1;
    Engine::AudioClipPtr sfx;
    std::vector<std::string> tags;
    bool isQuitting = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override { isQuitting = true; }
    void OnDestroy() override;

protected:
    virtual void Hit(Engine::Collider2D& other) = 0;
    virtual const std::string& ExplosionTemplate() const = 0;
    virtual float ExplosionDuration() const = 0;

private:
    void OnSceneQuit(Engine::GameObject* obj, const std::string& param);
    EventListener listener_;
};
