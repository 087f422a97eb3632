/*
 * Builds the quests panel and its HUD ticket in code and hands each component the parts it drives.
 * Both trees are assembled under inactive roots, their fields are filled, and the roots are
 * switched on at the very end. The panel's content stays hidden at that point, while the panel's
 * own component sits on the active root. The finished panel is also added to the host's list,
 * where it is looked up by type.
 */
#include "meta/QuestsBuilder.h"

#include "meta/AnimationQuestChest.h"
#include "meta/HPQuests.h"
#include "meta/ItemQuest.h"
#include "meta/TicketQuests.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

namespace {

constexpr Engine::Vector2 kCentre{0.5f, 0.5f};
constexpr Engine::Vector2 kTop{0.5f, 1};
constexpr Engine::Vector2 kBottom{0.5f, 0};
constexpr Engine::Vector2 kTopRight{1, 1};
constexpr Engine::Vector2 kLeft{0, 0.5f};
constexpr Engine::Vector2 kRight{1, 0.5f};
constexpr Engine::Vector2 kBoardSize{1000, 1660};
// The board's height of 1660 is almost used up: from the top the rows take 170 + 1190 = 1360, and
// from the bottom the chest group takes 40 + 250 = 290. That leaves 10 units, so making either
// taller means shrinking the other.
constexpr Engine::Vector2 kRowsPos{0, -170};
constexpr Engine::Vector2 kRowsSize{920, 1190};
constexpr float kRowSpacing = 10;
constexpr Engine::Vector2 kChestPos{0, 40};
constexpr Engine::Vector2 kChestSize{920, 250};
constexpr float kTitleFont = 80, kTimerFont = 46, kButtonFont = 48, kReadyFont = 36;
constexpr Engine::Vector2 kTicketPos{-30, -1310};
constexpr Engine::Vector2 kTicketSize{150, 150};
const Engine::Color kDark = Engine::Color::FromHex("#3A2A1A");

}  // namespace

namespace QuestsBuilder {

// The name must equal the panel's _prefabItemQuest, set in Build.
void RegisterTemplates(Engine::Runtime& runtime) { runtime.RegisterTemplate("ItemQuest", ItemQuest::Build); }

HPQuests* Build(Engine::GameObject& ui, UIHandler& host, Engine::GameObject& tickets) {
    using namespace UiBuilder;
    Engine::GameObject* root = Fill(ui, "HPQuests");
    // Stays inactive until the fields below are set; reading the components any earlier would meet
    // empty references.
    root->SetActive(false);
    root->AddComponent<Engine::Animator>("Panel");
    auto* panel = root->AddComponent<HPQuests>();
    panel->_prefabItemQuest = "ItemQuest";
    // Both tables are read once, here. A missing quest table gives an empty list, not a failure.
    panel->_questsData = QuestsData::Read("Quests");
    panel->_chestData = WheelOfFortuneData::Read("QuestChest");

    Engine::GameObject* content = Fill(*root, "Content");
    panel->_panelContent = content;
    content->AddComponent<Engine::Image>()->SetSprite("overlay_dim");
    Engine::GameObject* board = Node(*content, "Board", kCentre, {0, 0}, kBoardSize);
    board->AddComponent<Engine::Image>()->SetSprite("panel");
    Label(*board, "Title", "Quests", kTitleFont, kTop, {0, -40}, {800, 110}, kDark);
    HButton* close =
        Button(*board, "ButtonClose", {"button_close", "", "button_close", "", 60}, kTopRight, {-20, -20}, {120, 120});
    panel->_btnClose = close->_button.Get();

    Engine::GameObject* rows = Node(*board, "Rows", kTop, kRowsPos, kRowsSize);
    auto* layout = rows->AddComponent<Engine::VerticalLayoutGroup>();
    layout->spacing = kRowSpacing;
    layout->childAlignment = Engine::TextAnchorAlign::UpperCenter;
    panel->_content = rows;

    Engine::GameObject* chestGroup = Node(*board, "ChestGroup", kBottom, kChestPos, kChestSize);
    chestGroup->AddComponent<Engine::Image>()->SetSprite("quest/row");
    panel->_chestGroup = chestGroup;
    Engine::Image* chestPicture = Picture(*chestGroup, "Chest", "quest/chest", kLeft, {30, 0}, {200, 170});
    // The animation component shares the picture's object with its Animator, and the "Ready" label
    // is a child of the picture, so it follows the chest wherever that is placed.
    auto* chestAnim = chestPicture->gameObject().AddComponent<AnimationQuestChest>();
    chestAnim->_armature = chestPicture->gameObject().AddComponent<Engine::Animator>("QuestChest");
    Engine::TextLabel* ready =
        Label(chestPicture->gameObject(), "Ready", "Open me!", kReadyFont, kBottom, {0, -40}, {220, 50}, kDark);
    chestAnim->_panel = &ready->gameObject();
    StatusBar* bar = StatusBar::Build(*chestGroup, "ChestBar", kCentre, {-20, 0}, {360, 64}, 40);
    // The bar reports its changes straight to the chest animation, so the panel only has to set
    // the bar's value.
    bar->onChange += Engine::Delegate<bool>(chestAnim, &AnimationQuestChest::Play);
    panel->_statusBar = bar;
    HButton* open = Button(*chestGroup, "ButtonOpenChest", {"button_yellow", "", "button_pressed", "", kButtonFont},
                           kRight, {-30, 0}, {230, 130});
    open->SetLabel("Open", HFontStyle::WHITE);
    panel->_openChest = open->_button.Get();

    // Takes the same place and size as the chest group, because the two replace each other: the
    // timer shows once all quests are claimed. It starts hidden so that they do not overlap.
    Engine::GameObject* timerGroup = Node(*board, "TimerGroup", kBottom, kChestPos, kChestSize);
    panel->_timerGroup = timerGroup;
    panel->_timerText = Label(*timerGroup, "Timer", "", kTimerFont, kCentre, {0, 0}, kChestSize, kDark);
    timerGroup->SetActive(false);
    content->SetActive(false);
    host._panels.emplace_back(panel);

    // The component sits on the ticket's root and the picture with the button is a child, so the
    // picture can be hidden while the root stays active.
    Engine::GameObject* ticketRoot = Node(tickets, "TicketQuests", kTopRight, kTicketPos, kTicketSize);
    ticketRoot->SetActive(false);
    auto* ticket = ticketRoot->AddComponent<TicketQuests>();
    Engine::Image* icon = Picture(*ticketRoot, "Ticket", "hud/quests", kCentre, {0, 0}, kTicketSize);
    ticket->_ticket = &icon->gameObject();
    ticket->_button = icon->gameObject().AddComponent<Engine::Button>();
    Engine::Image* mark = Picture(icon->gameObject(), "Mark", "quest/mark", kTopRight, {10, 10}, {60, 60});
    // The mark lies over the button's corner; as a raycast target it would take the presses meant
    // for the button.
    mark->raycastTarget = false;
    ticket->_mark = &mark->gameObject();
    root->SetActive(true);
    ticketRoot->SetActive(true);
    return panel;
}

}  // namespace QuestsBuilder
