#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/TextLabel.h"

#include <string>

// The hut's "monsters left" counter and its ruin: the destruction animation,
// the ruin sprite and the rebuild offer. Used by the hut and the obstacle.
class DestroyHutView : public Engine::Component {
public:
    std::string _animationPrefab;  // template of the destruction animation
    std::string _spriteDestroyed;
    Engine::Ref<Engine::TextLabel> _monsterCount;  // its parent is the counter's backdrop
    Engine::Ref<Engine::GameObject> _levelUp;

    const std::string& SpriteDestroyed() const { return _spriteDestroyed; }
    void SetSpriteDestroyed(std::string sprite) { _spriteDestroyed = std::move(sprite); }

    // Count <= 0 hides the backdrop; otherwise the label reads "x{count}".
    void SetMonstersLeft(int count);
    void SetCount(bool shown);
    // Ruin sprite and rebuild offer always; the animation when its template exists.
    void Destroy();

private:
    Engine::Routine RemoveAnimation();
};
