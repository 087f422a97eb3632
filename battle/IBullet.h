#pragma once

namespace Engine {
class GameObject;
}

// The projectile interface: the ranged attack sets its damage and fires it
// at a target; area damage reads the damage back when it explodes.
class IBullet {
public:
    virtual ~IBullet() = default;
    virtual void SetDamage(int damage) = 0;
    virtual int GetDamage() const = 0;
    virtual void Fire(Engine::GameObject* target) = 0;

    // The first component of the object that is a projectile, or nullptr.
    static IBullet* On(const Engine::GameObject& object);
};
