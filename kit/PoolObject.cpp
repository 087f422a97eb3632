/*
 * Counts scaled frame time and removes the object when its lifetime is reached; a lifetime of zero
 * or less never expires.
 */
#include "kit/PoolObject.h"

#include "kit/ExtensionMethods.h"
#include "kit/PoolExtensionMethods.h"
#include "platform/core/Time.h"
#include "platform/text/NumberFormat.h"

namespace WickerTools {

std::string PoolObject::ToString() const {
    return poolTag + " " + std::to_string(poolId) + " Time: " + Engine::NumberFormat::ToString(activationTime);
}

// Pooled copies are reused, so each activation must restart the count or a copy would inherit its
// previous use's time.
void PoolObject::OnEnable() {
    activationTime = static_cast<float>(Engine::Time::TimeSinceLevelLoad());
    m_timer = 0;
}

void PoolObject::Update() {
    if (lifetime <= 0) return;
    m_timer += Engine::Time::DeltaTime();
    if (m_timer >= lifetime) {
        // Reset before the object is handed back, since it may be activated again later.
        m_timer = 0;
        PoolExtensionMethods::PoolDestroy(&gameObject());
    }
}

void Lifetime::Update() {
    if (lifetime <= 0) return;
    m_timer += Engine::Time::DeltaTime();
    if (m_timer >= lifetime) {
        m_timer = 0;
        ExtensionMethods::CustomDestroy(&gameObject());
    }
}

}  // namespace WickerTools
