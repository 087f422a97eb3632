#pragma once

#include "platform/core/Component.h"

#include <string>

namespace WickerTools {

// Marks a pooled copy: its pool's tag and its slot in that pool. While active
// with a positive lifetime, it returns itself to the pool that many seconds
// of scaled time after each activation.
class PoolObject : public Engine::Component {
public:
    std::string poolTag;
    int poolId = 0;
    float activationTime = 0;  // time since the level loaded, taken at each activation
    float lifetime = -1;

    void Init(std::string a_tag, int a_id) {
        poolTag = std::move(a_tag);
        poolId = a_id;
    }
    // "{tag} {id} Time: {activationTime}"
    std::string ToString() const;

    void OnEnable() override;
    void Update() override;

private:
    float m_timer = 0;
};

// Removes its object through the pool-aware destroy `lifetime` seconds of
// scaled time after each activation; -1 never.
class Lifetime : public Engine::Component {
public:
    float lifetime = -1;

    void OnEnable() override { m_timer = 0; }
    void Update() override;

private:
    float m_timer = 0;
};

}  // namespace WickerTools
