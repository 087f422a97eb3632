/*
 * Builds the monster window's object tree under a given root and wires its parts together. The
 * window and its content component come first and are linked both ways, so the content can hide
 * the window and the window can reach the content. Labels, pictures and stat boxes are then stored
 * in the content's fields, which stay at their starting text until a monster is shown. Last come
 * the team area and its hidden hand, and the caller gets pointers to the window, the content and
 * that area.
 */
#include "battle/MonsterInfoBuilder.h"

#include "battle/HWMonsterInfo.h"
#include "battle/MonsterInfo.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "shell/ui/UiBuilder.h"

#include <string>

namespace MonsterInfoBuilder {

namespace {
constexpr Engine::Vector2 kTop{0.5f, 1};
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr Engine::Vector2 kPanelPos{0, -30};
constexpr Engine::Vector2 kPanelSize{1020, 690};
constexpr Engine::Vector2 kNamePos{0, -28};
constexpr Engine::Vector2 kNameSize{760, 96};
constexpr float kNameFont = 76;
constexpr Engine::Vector2 kClassPos{0, -118};
constexpr Engine::Vector2 kClassSize{760, 60};
constexpr float kClassFont = 44;
constexpr Engine::Vector2 kFigureBackPos{0, -185};
constexpr Engine::Vector2 kFigureBackSize{600, 330};
// The figures stand on this point of their background.
constexpr Engine::Vector2 kFigureFeet{0, -60};
// Spreads the figure places (authored for a smaller figure box) over the box.
constexpr float kFigureSpread = 1.4f;
constexpr Engine::Vector2 kCloseSize{110, 110};
constexpr Engine::Vector2 kClosePos{-18, -18};
constexpr float kStatY = 34;
constexpr Engine::Vector2 kStatSize{300, 100};
// Boxes 300 wide placed at -320, 0 and 320 leave gaps of 20 between them.
constexpr float kStatStep = 320;
constexpr Engine::Vector2 kIconSize{76, 76};
constexpr float kStatFont = 56;
constexpr Engine::Vector2 kTeamSize{1080, 1500};
// The 1080 x 1500 area therefore covers 864 x 1200 units on the canvas.
constexpr float kTeamScale = 0.8f;
// A lone boss (a normal level's chest) fills its background.
constexpr float kBossScale = 230;
constexpr Engine::Color kInk = Engine::Color::FromRgba8(74, 52, 30);

// One stat box: an icon (or a caption) and its value.
Engine::TextLabel* Stat(Engine::GameObject& panel, const std::string& name, float x, const Engine::Sprite& icon,
                        const std::string& caption) {
    Engine::Image* box = UiBuilder::Picture(panel, name, "stat_back", {0.5f, 0}, {x, kStatY}, kStatSize);
    Engine::GameObject& go = box->gameObject();
    // An empty icon name selects the caption instead, as the level box does with "Lvl".
    if (!icon.empty())
        UiBuilder::Picture(go, "Icon", icon, {0, 0.5f}, {14, 0}, kIconSize);
    else
        UiBuilder::Label(go, "Caption", caption, 44, {0, 0.5f}, {14, 0}, {100, 76});
    // The value label is returned, not the box, because that is the part rewritten on each
    // opening.
    return UiBuilder::Label(go, "Value", "0", kStatFont, {1, 0.5f}, {-16, 0}, {190, 84});
}
}  // namespace

Parts Build(Engine::GameObject& root) {
    using namespace UiBuilder;
    Engine::RectTransform::Of(root).Stretch();
    root.AddComponent<Engine::Animator>("Window");
    Parts parts;
    parts.window = root.AddComponent<HWMonsterInfo>();
    Fill(root, "Dim")->AddComponent<Engine::Image>()->SetSprite("overlay_dim");

    Engine::Image* panel = Picture(root, "MonsterPanel", "window_background", kTop, kPanelPos, kPanelSize);
    Engine::GameObject& p = panel->gameObject();
    auto* info = p.AddComponent<MonsterInfo>();
    parts.content = info;
    info->_window = parts.window;
    parts.window->_monsterInfo = info;
    info->unitName = Label(p, "Name", "", kNameFont, kTop, kNamePos, kNameSize, kInk);
    info->classText = Label(p, "Class", "", kClassFont, kTop, kClassPos, kClassSize, kInk);
    info->_bgEnemy = Picture(p, "FigureBack", "monster_back", kTop, kFigureBackPos, kFigureBackSize);
    info->_bgBoss = "monster_back_boss";
    // Replaces the component's default of 100 for this layout.
    info->bossScale = kBossScale;
    Engine::Image* icon = Picture(info->_bgEnemy->gameObject(), "Figures", "", kCentre, kFigureFeet, {1, 1});
    icon->SetEnabled(false);  // only the parent of the figures
    // The scale reaches the children's positions and sizes alike: a place at (-95, 45) lands at
    // (-133, 63), and each figure is drawn 1.4 times larger.
    icon->transform().SetLocalScale({kFigureSpread, kFigureSpread, 1});
    info->primaryIcon = icon;
    info->lvlText = Stat(p, "Level", -kStatStep, "", "Lvl");
    info->attr1 = Stat(p, "Attack", 0, "sword", "");
    info->attr2 = Stat(p, "Health", kStatStep, "heart", "");

    HButton* close = Button(p, "Close", {"button_close", "", "button_close", "", 40}, {1, 1}, kClosePos, kCloseSize);
    parts.window->_close = &close->gameObject();
    // The button goes through HideUnitInfo, not straight to the window, so that "ResumeInfo" is
    // sent before the window hides.
    if (close->_button) close->_button->onClick += Engine::Delegate<>(info, &MonsterInfo::HideUnitInfo);

    Engine::GameObject* team = Node(root, "TeamArea", {0.5f, 0}, {0, 0}, kTeamSize);
    team->transform().SetLocalScale({kTeamScale, kTeamScale, 1});
    parts.teamArea = team;
    Engine::GameObject* hand = Node(*team, "HandFightButton", {0.5f, 0}, {0, 140}, {160, 160});
    // The picture takes no pointer hits, so it can't block a control beneath it.
    Picture(*hand, "Hand", "tutor/hand_up", {0.5f, 0.5f}, {190, -70}, {150, 150})->raycastTarget = false;
    // The hand starts hidden; ShowUnitInfo passes it to the setFightHand hook when one is set.
    hand->SetActive(false);
    info->_handFightButton = hand;
    return parts;
}

}  // namespace MonsterInfoBuilder
