/*
 * Builds the team section, the head row of a hero window and the hero head template in code, and
 * hands the finished parts to the components that drive them. A head is built through the
 * runtime's template registry: RegisterTeamTemplates stores BuildHead under kHeroHeadTemplate, and
 * both head rows give their HeadsList just that name, so registration has to come before a list
 * makes its first head. The team section is built at once, with BuildSlots run once for each of
 * the controller's three slot sets. Nothing here reads game state; pictures and texts get starting
 * values that the components replace later.
 */
#include "heroes/TeamTemplates.h"

#include "heroes/HeadInListView.h"
#include "heroes/HeadsList.h"
#include "heroes/HeroPositionView.h"
#include "heroes/TeamController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "shell/ui/GrayscaleEffect.h"
#include "shell/ui/UiBuilder.h"

#include <string>

namespace {

constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr float kHead = 150;
// Preview armatures are authored in world units; this makes one fill its slot.
constexpr float kPreviewScale = 110;

// Fills an empty root with one head. Parts that depend on the hero's state start hidden, so a new
// head shows just its picture, level and health bar until HeadInListView is told more.
void BuildHead(Engine::GameObject& root) {
    Engine::RectTransform::Of(root).Place(kCentre, {0, 0}, {kHead, kHead});
    auto* head = root.AddComponent<HeadInListView>();
    head->BackHead = UiBuilder::Picture(root, "BackHead", "heads/back_adv", kCentre, {0, 10}, {130, 130});
    head->Head = UiBuilder::Picture(root, "Head", "", kCentre, {0, 14}, {104, 104});
    head->Level = UiBuilder::Label(root, "Level", "1", 34, {1, 1}, {-8, -8}, {56, 44});
    head->_backHp = UiBuilder::Picture(root, "BackHp", "progress_bar_back", {0.5f, 0}, {0, 12}, {120, 16});
    head->_hp = UiBuilder::Picture(root, "Hp", "progress_bar_fill", {0.5f, 0}, {0, 12}, {120, 16});
    head->_hp->type = Engine::ImageType::Filled;
    head->Count = UiBuilder::Label(root, "Count", "", 30, {0.5f, 0}, {0, -24}, {150, 40});
    Engine::GameObject* glow =
        &UiBuilder::Picture(root, "Glow", "heads/glow", kCentre, {0, 10}, {146, 146})->gameObject();
    // The glow is made after the head pictures, so it is moved to the front of the child order to
    // be drawn behind them.
    glow->transform().SetAsFirstSibling();
    glow->SetActive(false);
    head->Glow = glow;
    head->SignEquip =
        &UiBuilder::Picture(root, "SignEquip", "heads/sign_equip", {0, 1}, {22, -22}, {44, 44})->gameObject();
    head->SignEquip->SetActive(false);
    // Both sleep marks hang under one node, so switching that node off hides whichever mark is on.
    Engine::GameObject* sleep = UiBuilder::Node(root, "Sleep", {0, 0}, {24, 40}, {48, 48});
    head->SleepObj = sleep;
    head->SleepObjFight =
        &UiBuilder::Picture(*sleep, "Fight", "heads/sleep_fight", kCentre, {0, 0}, {48, 48})->gameObject();
    head->SleepObjHeal =
        &UiBuilder::Picture(*sleep, "Heal", "heads/sleep_heal", kCentre, {0, 0}, {48, 48})->gameObject();
    head->SleepObjFight->SetActive(false);
    head->SleepObjHeal->SetActive(false);
    sleep->SetActive(false);
    head->_openLvl = UiBuilder::Label(root, "OpenLvl", "", 26, kCentre, {0, 10}, {130, 70});
    // A greyed head: its pictures lose their colours.
    for (Engine::Image* image : {head->BackHead.Get(), head->Head.Get(), head->_backHp.Get(), head->_hp.Get()}) {
        // The effects start disabled, so a head comes up in colour. Only these four pictures are
        // greyed; the glow, the equip sign and the sleep marks keep their colours.
        auto* grey = image->gameObject().AddComponent<GrayscaleEffect>();
        grey->SetEnabled(false);
        head->uiEffects.emplace_back(grey);
    }
    auto* button = root.AddComponent<Engine::Button>();
    button->SetTargetGraphic(head->BackHead.Get());
}

HeroPositionView* BuildSlotStatus(Engine::GameObject& slot) {
    Engine::GameObject* status = UiBuilder::Node(slot, "Status", {0.5f, 0}, {0, -30}, {150, 50});
    auto* view = status->AddComponent<HeroPositionView>();
    UiBuilder::Picture(*status, "HpBack", "progress_bar_back", {0.5f, 1}, {0, 0}, {130, 16});
    view->_hp = UiBuilder::Picture(*status, "Hp", "progress_bar_fill", {0.5f, 1}, {0, 0}, {130, 16});
    view->_hp->type = Engine::ImageType::Filled;
    view->_lvl = UiBuilder::Label(*status, "Lvl", "Lvl.1", 30, {0.5f, 0}, {0, 0}, {150, 34});
    view->_go = status;
    return view;
}

// Lays slots out in rows of three, centred on the middle column. For i = 4, x is (4 % 3 - 1) * 290
// = 0 and y is -320, the middle of the lower row. There are only two rows: a count above 6 would
// put slot 6 exactly over slot 3.
std::vector<TeamController::Slot> BuildSlots(Engine::GameObject& parent, const std::string& name, int count) {
    Engine::GameObject* set = UiBuilder::Node(parent, name, {0.5f, 1}, {0, -150}, {900, 560});
    std::vector<TeamController::Slot> slots;
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % 3 - 1) * 290;
        const float y = i < 3 ? -40.f : -320.f;
        Engine::GameObject* slot = UiBuilder::Node(*set, "Slot" + std::to_string(i), {0.5f, 1}, {x, y}, {220, 220});
        TeamController::Slot s;
        s.slot = slot;
        s.background = UiBuilder::Picture(*slot, "Empty", "hero_slot_empty", kCentre, {0, 0}, {200, 200});
        s.position = BuildSlotStatus(*slot);
        // The status strip stays hidden while the slot is empty.
        s.position->SetActive(false);
        slots.push_back(s);
    }
    return slots;
}

}  // namespace

void RegisterTeamTemplates(Engine::Runtime& runtime) { runtime.RegisterTemplate(kHeroHeadTemplate, BuildHead); }

TeamController* BuildTeamSection(Engine::GameObject& parent) {
    Engine::GameObject* root = UiBuilder::Fill(parent, "Team");
    auto* team = root->AddComponent<TeamController>();
    UiBuilder::Picture(*root, "Panel", "panel_dark", kCentre, {0, 0}, {1000, 1500});
    UiBuilder::Label(*root, "Title", "Team", 64, {0.5f, 1}, {0, -60}, {600, 90});
    // The three sets have the same place and size and cover one another, so only one can be on
    // view at a time; the controller's current_ points at the one in use.
    team->_positions = BuildSlots(*root, "Positions", 6);
    team->_positionsBoss = BuildSlots(*root, "PositionsBoss", 6);
    team->_positionsTower = BuildSlots(*root, "PositionsTower", 6);
    Engine::GameObject* sums = UiBuilder::Node(*root, "Sums", {0.5f, 0.5f}, {0, -170}, {900, 80});
    UiBuilder::Label(*sums, "LevelCaption", "Lvl", 36, {0, 0.5f}, {20, 0}, {90, 60});
    team->_level = UiBuilder::Label(*sums, "Level", "0", 40, {0, 0.5f}, {110, 0}, {160, 60});
    UiBuilder::Label(*sums, "AttackCaption", "Atk", 36, {0.5f, 0.5f}, {-70, 0}, {90, 60});
    team->_attack = UiBuilder::Label(*sums, "Attack", "0", 40, {0.5f, 0.5f}, {40, 0}, {160, 60});
    UiBuilder::Label(*sums, "HpCaption", "HP", 36, {1, 0.5f}, {-200, 0}, {90, 60});
    team->_hp = UiBuilder::Label(*sums, "Hp", "0", 40, {1, 0.5f}, {-40, 0}, {180, 60});
    // Six heads of 150 with five gaps of 12 take exactly the 960 of this row.
    Engine::GameObject* heads = UiBuilder::Node(*root, "Heads", {0.5f, 0.5f}, {0, -360}, {960, 200});
    auto* row = heads->AddComponent<Engine::HorizontalLayoutGroup>();
    row->spacing = 12;
    row->childAlignment = Engine::TextAnchorAlign::MiddleCenter;
    auto* list = root->AddComponent<HeadsList>();
    list->_iconParent = heads;
    list->_iconPref = kHeroHeadTemplate;
    team->_headsList = list;
    Engine::Image* button = UiBuilder::Picture(*root, "Action", "button_blue", {0.5f, 0}, {0, 140}, {420, 130});
    team->_button = button;
    team->_buttonCaption = UiBuilder::Label(button->gameObject(), "Caption", "", 52, kCentre, {0, 0}, {400, 110});
    auto* click = button->gameObject().AddComponent<Engine::Button>();
    click->SetTargetGraphic(button);
    // The delegate keeps a plain pointer to the controller. The button is a descendant of the
    // object that holds it, so the two go together.
    click->onClick += Engine::Delegate<>(team, &TeamController::Autofill);
    // Replaces the controller's default of 25, which is too small for these slots.
    team->previewScale = kPreviewScale;
    return team;
}

// Seven heads with their gaps need 7 * 150 + 6 * 12 = 1122 of the 1200 units, which leaves 78 for
// the enlarged one. The scale of 0.8 then brings the row down to 960 on the panel.
HeadsList* BuildHeadRow(Engine::GameObject& panel) {
    constexpr float kScale = 0.8f;
    Engine::GameObject* heads = UiBuilder::Node(panel, "Heads", {0.5f, 0}, {0, 40}, {1200, 170});
    heads->transform().SetLocalScale({kScale, kScale, 1});
    auto* row = heads->AddComponent<Engine::HorizontalLayoutGroup>();
    row->spacing = 12;
    row->childAlignment = Engine::TextAnchorAlign::MiddleCenter;
    auto* list = panel.AddComponent<HeadsList>();
    list->_iconParent = heads;
    list->_iconPref = kHeroHeadTemplate;
    return list;
}
