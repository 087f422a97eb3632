/*
 * Builds the developer tools and carries out their commands. PlaceDevTools puts a keypad, a cheat
 * menu and a curtain on one canvas; the keypad's buttons pass digits to HiddenMenu::Enter, which
 * turns the cheat menu on once the whole sequence is in. From there CheatMenu tops up coins and
 * gems through the controllers held by ShowDamage, or rewrites the save for a chosen level and
 * loads its scene behind the curtain. All three parts start hidden, and only the corner button
 * shows.
 */
#include "scenes/DevTools.h"

#include "castle/CastleView.h"
#include "castle/CoinsController.h"
#include "castle/GemsController.h"
#include "castle/ShowDamage.h"
#include "heroes/TeamController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/device/DeviceSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UiBuilder.h"

#include <algorithm>
#include <charconv>

// The setting is read once, at construction; a later change to it does not reach an existing
// keypad.
HiddenMenu::HiddenMenu() {
    const std::string code = Engine::DeviceSettings::Text("devtools", "hiddenMenuCode", kDefaultCode);
    _cheatCode = Code(code);
}

// Always returns a full sequence: a wrong length or any character outside 0 to 9 swaps the whole
// input for the default, so "12ab" is not used in part.
std::array<int, HiddenMenu::kCodeLength> HiddenMenu::Code(std::string_view digits) {
    const bool valid = digits.size() == kCodeLength &&
                       std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!valid) {
        Engine::Log::Error("hiddenMenuCode is not 13 digits; the default sequence is used", "HiddenMenu");
        digits = kDefaultCode;
    }
    std::array<int, kCodeLength> out{};
    // Every character is a checked digit by now, so subtracting '0' gives its value: '7' becomes
    // 7.
    for (size_t i = 0; i < out.size(); ++i) out[i] = digits[i] - '0';
    return out;
}

// Between calls _index stays in 0..12 and points at the number expected next. A wrong number
// resets it to 0 and is not itself tried as a first number: with a sequence starting 1 2 3,
// entering 1 2 1 leaves the count at 0, not 1.
void HiddenMenu::Enter(int number) {
    _index = number == _cheatCode[static_cast<size_t>(_index)] ? _index + 1 : 0;
    if (_index >= kCodeLength) {
        _cheat = true;
        if (Engine::GameObject* menu = _menu.Get()) menu->SetActive(true);
        // Index 13 would lie past the end of the sequence at the next press; going back to 0 also
        // lets the same sequence open the menu again.
        _index = 0;
    }
    ShowProgress();
}

// Three numbers in give "* * *", with a space before each star but the first. At 0, which is also
// the state right after a complete sequence, the prompt is shown instead.
void HiddenMenu::ShowProgress() {
    Engine::TextLabel* label = _progress.Get();
    if (!label) return;
    std::string stars;
    for (int i = 0; i < _index; ++i) stars += i ? " *" : "*";
    label->SetText(_index ? stars : std::string("Enter the code"));
}

void CurtainsController::Show() {
    if (Engine::GameObject* c = _curtains.Get()) c->SetActive(true);
}

// Every check comes before the first change, so a rejected entry leaves the save, the curtain and
// the running level as they were.
void CheatMenu::SetLevel() {
    const Engine::InputField* field = inputField.Get();
    if (!field) return;
    const std::string& text = field->text();
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The number must take up the whole text: "" and "-" give an error, and "3x" stops before the
    // end. A value such as -2 parses and is turned away by the scene lookup below.
    if (error != std::errc() || end != text.data() + text.size()) return;
    // The name is made from the parsed number, not the typed text, so "03" leads to "Lvl3".
    const std::string scene = "Lvl" + std::to_string(n);
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (!runtime.HasScene(scene)) {
        Engine::Log::Warning("no level scene " + scene, Name());
        return;
    }
    // Shown only once the scene is known to exist, since nothing here takes the cover away again.
    if (CurtainsController* curtains = CurtainsController::instance.Get()) curtains->Show();
    if (Saver* saver = Game::Data::saver) {
        // The huts' records stay in the list; only their counts go back to 0.
        for (SpawnerData& hut : saver->monsterSpawners) hut.count = 0;
        // Only slots named in UpgradeOnField are dropped; other saved buildings survive the jump.
        std::erase_if(saver->savedSlots, [](const SavedSlot& slot) {
            return std::find(CastleView::UpgradeOnField.begin(), CastleView::UpgradeOnField.end(), slot.name) !=
                   CastleView::UpgradeOnField.end();
        });
        saver->rebuilded.clear();
        // The saved level counts from 0 while scene names count from 1: "Lvl3" is stored as 2.
        saver->level = n - 1;
        Game::Data::Save();
    }
    // The marks are static and so outlive the scene; left alone, they would carry over into the
    // new level.
    TeamController::Marks().clear();
    // The time scale is global too, so a jump from a paused game would otherwise start the level
    // at 0.
    Engine::Time::SetTimeScale(1);
    runtime.LoadScene(scene);
}

// Goes through the coin controller instead of writing to the save directly; without a display or
// its controller the tap does nothing.
void CheatMenu::AddMoney() {
    if (ShowDamage* display = ShowDamage::instance(); display && display->_coinsController)
        display->_coinsController->Add(kMoney);
}

void CheatMenu::AddGems() {
    if (ShowDamage* display = ShowDamage::instance(); display && display->_gemsController)
        display->_gemsController->Add(kGems);
}

namespace {

using Engine::Vector2;
constexpr Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f};
constexpr Engine::Color kInk = Engine::Color::FromRgba8(74, 52, 30);
constexpr int kCanvasOrder = 50;  // over the tutorial's hint canvas

// Positions are measured from the parent's top middle, so the y offsets passed in are negative to
// go down.
HButton* TextButton(Engine::GameObject& parent, const std::string& name, const std::string& caption, const char* sprite,
                    Vector2 pos, Vector2 size) {
    HButton* b =
        UiBuilder::Button(parent, name, {sprite, "button_disabled", "button_pressed", "", 44}, kTop, pos, size);
    b->SetLabel(caption, HFontStyle::WHITE);
    return b;
}

Engine::GameObject* BuildCheatMenu(Engine::GameObject& ui) {
    using namespace UiBuilder;
    Engine::GameObject* root = Fill(ui, "CheatMenu");
    Fill(*root, "Dim")->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Engine::GameObject& p = Picture(*root, "Panel", "window_background", kCentre, {0, 0}, {900, 1100})->gameObject();
    auto* menu = root->AddComponent<CheatMenu>();
    Label(p, "Title", "Developer", 64, kTop, {0, -40}, {700, 90}, kInk);
    Label(p, "LevelCaption", "Level", 44, kTop, {-250, -190}, {260, 70}, kInk);
    Engine::Image* back = Picture(p, "LevelField", "panel_dark", kTop, {120, -180}, {360, 100});
    auto* field = back->gameObject().AddComponent<Engine::InputField>();
    field->contentType = Engine::InputField::ContentType::IntegerNumber;
    field->characterLimit = 3;
    field->SetTargetGraphic(back);
    // The field's limits shape what is typed; SetLevel still checks the text itself, as it can
    // also be set from code.
    field->SetTextComponent(Label(back->gameObject(), "Text", "", 52, kCentre, {0, 0}, {340, 90}));
    menu->inputField = field;
    TextButton(p, "BtnSetLevel", "Go to level", "button_green", {0, -330}, {560, 130})->_button->onClick +=
        Engine::Delegate<>(menu, &CheatMenu::SetLevel);
    TextButton(p, "BtnAddMoney", "+10M coins", "button_yellow", {0, -490}, {560, 130})->_button->onClick +=
        Engine::Delegate<>(menu, &CheatMenu::AddMoney);
    TextButton(p, "BtnAddGems", "+1M gems", "button_blue", {0, -650}, {560, 130})->_button->onClick +=
        Engine::Delegate<>(menu, &CheatMenu::AddGems);
    TextButton(p, "BtnMax", "Max", "button_gray", {0, -810}, {560, 130})->_button->onClick +=
        Engine::Delegate<>(menu, &CheatMenu::Max);
    Engine::GameObject* self = root;
    HButton* close =
        Button(p, "BtnClose", {"button_close", "", "button_pressed", "", 40}, {1, 1}, {-16, -16}, {110, 110});
    close->_button->onClick += Engine::Delegate<>::Owned(root, [self] { self->SetActive(false); });
    root->SetActive(false);
    return root;
}

HiddenMenu* BuildKeypad(Engine::GameObject& ui) {
    using namespace UiBuilder;
    constexpr Vector2 kSize{720, 1140};
    constexpr Engine::Color kPaper = Engine::Color::FromRgba8(255, 246, 224);
    Engine::GameObject* keypad = Node(ui, "HiddenKeypad", kCentre, {0, 0}, kSize);
    Picture(*keypad, "Back", "panel_dark", kCentre, {0, 0}, kSize);
    auto* hidden = keypad->AddComponent<HiddenMenu>();
    Label(*keypad, "Title", "Developer code", 56, kTop, {0, -40}, {600, 80}, kPaper);
    Engine::Image* field = Picture(*keypad, "ProgressBack", "window_background", kTop, {0, -150}, {640, 100});
    hidden->_progress = Label(field->gameObject(), "Progress", "", 48, kCentre, {0, 0}, {620, 90}, kInk);
    // Needs _progress set just above; it puts up the prompt before the first key press.
    hidden->ShowProgress();
    for (int digit = 0; digit < 10; ++digit) {
        // Column is slot % 3 and row is slot / 3. Digit 5 has slot 4, column 1, row 1, and lands
        // at (0, -500); digit 0 has slot 10, column 1, row 3, and lands at (0, -900).
        const int slot = digit == 0 ? 10 : digit - 1;  // 1..9 in rows, 0 below the middle
        const Vector2 pos{static_cast<float>(slot % 3 - 1) * 210, -300 - static_cast<float>(slot / 3) * 200};
        HButton* key =
            TextButton(*keypad, "Key" + std::to_string(digit), std::to_string(digit), "button_blue", pos, {180, 170});
        // The digit is captured by value, so each key keeps its own number after the loop variable
        // is gone.
        key->_button->onClick += Engine::Delegate<>::Owned(keypad, [hidden, digit] { hidden->Enter(digit); });
    }
    keypad->SetActive(false);
    // The corner switch: a faint button at the left edge opens and closes the keypad.
    Engine::GameObject* pad = keypad;
    HButton* close =
        Button(*keypad, "BtnClose", {"button_close", "", "button_pressed", "", 40}, {1, 1}, {-16, -16}, {100, 100});
    close->_button->onClick += Engine::Delegate<>::Owned(keypad, [pad] { pad->SetActive(false); });
    // A child of the canvas root, not of the keypad, so it stays visible while the keypad is
    // hidden.
    HButton* corner =
        Button(ui, "DevCorner", {"button_gray", "", "button_pressed", "", 30}, {0, 0.5f}, {0, -200}, {60, 120});
    corner->SetLabel("·", HFontStyle::WHITE);
    // Hiding the keypad does not touch _index, so a half-entered sequence goes on where it
    // stopped.
    corner->_button->onClick += Engine::Delegate<>::Owned(&ui, [pad] { pad->SetActive(!pad->activeSelf()); });
    return hidden;
}

void BuildCurtains(Engine::GameObject& ui) {
    using namespace UiBuilder;
    Engine::GameObject* root = Node(ui, "Curtains", kCentre, {0, 0}, {1, 1});
    auto* controller = root->AddComponent<CurtainsController>();
    Engine::GameObject* curtains = Fill(*root, "Cover");
    Engine::RectTransform::Of(*curtains).Stretch();
    curtains->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Label(*curtains, "Loading", "Loading...", 64, kCentre, {0, 0}, {600, 100});
    // Only the cover is switched off. The controller sits on the parent, which stays active so
    // that its Awake can set the instance SetLevel looks for.
    curtains->SetActive(false);
    controller->_curtains = curtains;
}

}  // namespace

void PlaceDevTools() {
    // A root canvas of their own, drawn over the level's windows and hint boxes.
    Engine::GameObject* root = Engine::GameObject::Create("DevTools");
    Engine::RectTransform::Of(*root);
    root->AddComponent<Engine::Canvas>()->sortingOrder = kCanvasOrder;
    HiddenMenu* hidden = BuildKeypad(*root);
    // The keypad is built before the menu it opens, so the link is made here; until then Enter
    // would find no menu to show.
    hidden->_menu = BuildCheatMenu(*root);
    BuildCurtains(*root);
}
