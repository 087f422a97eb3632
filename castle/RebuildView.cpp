/*
 * Opens a ruin for payment or shows it rebuilt. EnableRebuild asks the save which of the two
 * applies, and an already paid ruin goes through the same Rebuild as a fresh purchase, only
 * without the effect.
 */
#include "castle/RebuildView.h"

#include "battle/LevelBuilder.h"
#include "castle/CastleHooks.h"
#include "castle/CastleView.h"
#include "platform/core/Runtime.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/GameData.h"

#include <algorithm>

void RebuildView::EnableRebuild() {
    const Saver* saver = Game::Data::saver;
    // Both records are needed: the slot says the building is owned, the list that this ruin was
    // rebuilt. With no save the ruin counts as not rebuilt.
    const bool built =
        saver &&
        std::any_of(saver->savedSlots.begin(), saver->savedSlots.end(),
                    [&](const SavedSlot& s) { return s.name == _buildingId; }) &&
        std::find(saver->rebuilded.begin(), saver->rebuilded.end(), _buildingId) != saver->rebuilded.end();
    if (built) {
        Rebuild(false);
        return;
    }
    if (_collider) _collider->SetActive(true);
    if (CastleHooks::Get().tutorRebuildMapShow) CastleHooks::Get().tutorRebuildMapShow(*this);
}

void RebuildView::Rebuild(bool effect) {
    if (auto* sprite = GetComponent<Engine::SpriteRenderer>()) sprite->sprite = _rebuildedSprite;
    if (effect)
        if (const CastleView* castle = CastleView::instance(); castle && !castle->_buildingAnimPref.empty()) {
            // The effect stands a little right of and below the ruin: one at (2, 3) gets it at
            // (2.4, 2.6).
            const Engine::Vector3 p = transform().position();
            Engine::Runtime::Current().Instantiate(castle->_buildingAnimPref, {p.x + 0.4f, p.y - 0.4f, p.z + 0.1f});
        }
    if (_collider) _collider->SetActive(false);
    if (_unitInfo) _unitInfo->SetActive(true);
    // A mine now standing is a stop of the tax workers.
    if (LevelBuilder* builder = LevelBuilder::instance.Get()) builder->RegisterHuts();
}
