#pragma once

// Developer tools of the level scenes, compiled only with WICKER_DEV_TOOLS: a
// hidden keypad whose access sequence (setting "devtools"/"hiddenMenuCode",
// 13 digits) opens the cheat menu, the cheat menu itself (level jump, coin and
// gem top-ups) and the curtains that cover the screen during a jump.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextLabel.h"

#include <array>
#include <string>
#include <string_view>

class HiddenMenu : public Engine::Component {
public:
    static constexpr int kCodeLength = 13;
    static constexpr std::string_view kDefaultCode = "3141592653589";

    std::array<int, kCodeLength> _cheatCode{};
    int _index = 0;
    bool _cheat = false;
    Engine::Ref<Engine::GameObject> _menu;
    // Shows how many numbers of the sequence are in: one star each.
    Engine::Ref<Engine::TextLabel> _progress;

    // Takes the sequence from the setting; a setting that is not 13 digits is
    // logged and the default sequence is used.
    HiddenMenu();
    static std::array<int, kCodeLength> Code(std::string_view digits);
    // A keypad number; a wrong one starts the sequence over.
    void Enter(int number);
    void ShowProgress();
};

class CurtainsController : public Engine::Component {
public:
    static inline Engine::Ref<CurtainsController> instance;
    Engine::Ref<Engine::GameObject> _curtains;

    void Awake() override { instance = this; }
    void Show();
};

class CheatMenu : public Engine::Component {
public:
    static constexpr int kMoney = 10'000'000, kGems = 1'000'000;

    Engine::Ref<Engine::InputField> inputField;

    // Jumps to the level typed in the input field (only one with a scene):
    // clears the huts' counts, the buildings on the field and the rebuilt
    // ruins, saves the level and loads its scene.
    void SetLevel();
    void AddMoney();
    void AddGems();
    void Max() {}
};

// The keypad (behind a small corner button), the cheat menu and the curtains,
// hidden, on a canvas of their own over the level interface.
void PlaceDevTools();
