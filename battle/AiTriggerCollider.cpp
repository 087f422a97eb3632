/*
 * Passes collider contacts with an allowed tag on to the unit's AI host. Awake finds the host and
 * switches the collider off, and Start switches it on. The contact callbacks differ only in the
 * trigger they raise.
 */
#include "battle/AiTriggerCollider.h"

#include "battle/AiBehavior.h"
#include "platform/physics/Collider2D.h"

#include <algorithm>

bool AiTriggerCollider::TagAllowed(const std::vector<std::string>& allowed, std::string_view tag) {
    return allowed.empty() || std::find(allowed.begin(), allowed.end(), tag) != allowed.end();
}

void AiTriggerCollider::AddTag(std::string_view tag) {
    // On an empty list the first added tag narrows the filter from every tag to that one.
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.emplace_back(tag);
}

void AiTriggerCollider::Awake() {
    col = GetComponent<Engine::Collider2D>();
    if (col) col->SetEnabled(false);
    aiBehavior = gameObject().GetComponentInParent<AiBehavior>();
}

void AiTriggerCollider::Start() {
    // Second try, for a collider or host that Awake could not find.
    if (!col) col = GetComponent<Engine::Collider2D>();
    if (!aiBehavior) aiBehavior = gameObject().GetComponentInParent<AiBehavior>();
    if (col) col->SetEnabled(true);
}

void AiTriggerCollider::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (aiBehavior && TagAllowed(tags, other.tag()))
        aiBehavior->OnTrigger(AiState::Trigger::TriggerEnter, col.Get(), &other);
}

void AiTriggerCollider::OnTriggerStay2D(Engine::Collider2D& other) {
    if (aiBehavior && TagAllowed(tags, other.tag()))
        aiBehavior->OnTrigger(AiState::Trigger::TriggerStay, col.Get(), &other);
}

void AiTriggerCollider::OnTriggerExit2D(Engine::Collider2D& other) {
    if (aiBehavior && TagAllowed(tags, other.tag()))
        aiBehavior->OnTrigger(AiState::Trigger::TriggerExit, col.Get(), &other);
}
