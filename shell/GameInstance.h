#pragma once

#include "kit/AManager.h"

#include <functional>
#include <string_view>

namespace Engine {
class GameObject;
}

// The persistent game manager kept across scene loads; it holds the game's
// interstitial gate, which for now lets everything through without showing
// an advert.
class GameInstance : public WickerTools::AManager<GameInstance> {
public:
    // Returns true at once; requests nothing and never calls a_callback.
    static bool ShowInter(std::string_view a_placement, Engine::GameObject* a_go,
                          const std::function<void(bool)>& a_callback);

protected:
    bool DontDOnLoad() const override { return true; }
    // Starts the locale (stored or device language, English fallback) once
    // per run, so every later text is a text and not an id.
    void Init() override;
};
