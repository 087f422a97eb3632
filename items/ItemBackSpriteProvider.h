#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

#include <vector>

// The grade backgrounds of item cells, one per grade 0 to 6; one provider
// per level scene, published when it is created.
class ItemBackSpriteProvider : public Engine::Component {
public:
    std::vector<Engine::Sprite> newBacks;
    const std::vector<Engine::Sprite>& backs() const { return newBacks; }

    // The background of a grade; the grade-0 one (logged) outside the list.
    Engine::Sprite Back(int grade) const;
    // The authored seven backgrounds.
    static std::vector<Engine::Sprite> AuthoredBacks();
    // The last provider created and still alive, or nullptr.
    static ItemBackSpriteProvider* instance() { return s_instance.Get(); }
    // The background of a grade from the scene's provider, else the authored list.
    static Engine::Sprite BackOf(int grade);

    void Awake() override;

private:
    static inline Engine::Ref<ItemBackSpriteProvider> s_instance;
};
