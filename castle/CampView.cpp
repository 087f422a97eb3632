#include "castle/CampView.h"

#include "castle/CastleView.h"
#include "shell/GameData.h"

#include <algorithm>

void CampView::Start() {
    // The level builder repaints the camp's ground with the level's building
    // tile; the level builder is not in the tree yet, so the ground stays as authored.
    UpdateBuildCastlePopUp();
}

void CampView::BuildCastle() {
    if (CastleView* castle = CastleView::instance()) castle->Buy("Castle");
    UpdateBuildCastlePopUp();
}

void CampView::UpdateBuildCastlePopUp() {
    const Saver* saver = Game::Data::saver;
    const bool prompt = !saver || std::none_of(saver->savedSlots.begin(), saver->savedSlots.end(),
                                               [](const SavedSlot& s) { return s.name == "Castle"; });
    if (_buildCastlePopUp) _buildCastlePopUp->SetActive(prompt);
    if (_armature) _armature->SetActive(!prompt);
}
