/*
 * Builds the column of boost tickets at the right edge of the screen and reveals them one after
 * another. Build makes the panel inactive, adds a ticket for each row of a small table, and
 * activates it only when the list is complete, so that Start finds all its tickets. Start sets
 * their counts up and calls Show, whose routine decides by the saved level which tickets appear.
 */
#include "meta/HPBoosts.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

void HPBoosts::Start() {
    for (auto& ref : _tickets)
        if (TicketBoost* ticket = ref.Get()) {
            // The plain Init comes first; where mock boosts are given, a count of the same type
            // then replaces its result.
            ticket->Init();
            if (!_mock) continue;
            for (const TicketBoost::Boost& boost : *_mock)
                if (boost.Type() == ticket->Type()) ticket->Init(boost.Count());
        }
    Show();
}

void HPBoosts::Show() {
    Widget::Show();
    StartCoroutine(Reveal());
}

Engine::Routine HPBoosts::Reveal() {
    const Saver* saver = Game::Data::saver;
    const int level = saver ? saver->level : 0;
    for (auto& ref : _tickets) {
        if (TicketBoost* ticket = ref.Get()) {
            // A ticket shows from one level before its own, counted on the saved level: level 2 is
            // hidden at 0 and shown at 1. No saver reads as level 0, which leaves just the level 1
            // ticket.
            if (ticket->Level() > level + 1)
                ticket->gameObject().SetActive(false);
            else
                ticket->Show();
        }
        // The pause also follows a hidden or missing ticket, so each slot keeps its moment in the
        // sequence.
        co_await Engine::WaitForSeconds{kRevealStep};
    }
}

namespace {

constexpr Engine::Vector2 kRight{1, 1};
constexpr Engine::Vector2 kTicketSize{140, 140};
constexpr Engine::Vector2 kRingSize{166, 166};
constexpr float kFirstY = -520;  // between the right column's upper buttons and the wheel icon
// Going down from -520, the three tickets stand at y -520, -720 and -920.
constexpr float kStep = 200;
constexpr float kRightMargin = -24;
const Engine::Color kGold = Engine::Color::FromHex("#FFD400");

struct Look {
    BoostType type;
    const char* name;
    const char* icon;
    int level;
};
// One row for each ticket, from top to bottom. The level is compared with the saved level in
// Reveal.
constexpr Look kLooks[] = {{BoostType::MEDICAL, "TicketBoostMedical", "shop/medical_kit", 1},
                           {BoostType::ATTACK_POTION, "TicketBoostAttack", "shop/attack_potion", 2},
                           {BoostType::HP_POTION, "TicketBoostHp", "shop/hp_potion", 3}};

TicketBoost* BuildTicket(Engine::GameObject& parent, const Look& look, float y) {
    using namespace UiBuilder;
    Engine::GameObject* root = Node(parent, look.name, kRight, {kRightMargin, y}, kTicketSize);
    root->SetActive(false);  // the ticket wakes with its fields set
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    // Starts fully transparent, so nothing is seen before the ticket's turn in the reveal.
    group->alpha = 0;
    auto* ticket = root->AddComponent<TicketBoost>();
    ticket->_type = look.type;
    ticket->_level = look.level;
    ticket->_cooldown = 120;  // the cards' "2 minutes"
    ticket->_canvasGroup = group;
    ticket->_animator = root->AddComponent<Engine::Animator>("BoostTicket");
    // Made before the cell and so drawn behind it: the ring is 166 wide and the cell 140, which
    // leaves a rim of 13 around it to show the fill.
    Engine::Image* fill = Picture(*root, "Fill", "boost/ring", {0.5f, 0.5f}, {0, 0}, kRingSize);
    fill->type = Engine::ImageType::Filled;
    fill->fillMethod = Engine::FillMethod::Radial360;
    fill->raycastTarget = false;
    ticket->_fill = fill;
    Engine::Image* cell = Picture(*root, "Cell", "boost/cell_on", {0.5f, 0.5f}, {0, 0}, kTicketSize);
    ticket->_cell = cell;
    ticket->_cellOn = "boost/cell_on";
    ticket->_cellOff = "boost/cell_off";
    ticket->_button = cell->gameObject().AddComponent<Engine::Button>();
    Engine::Image* icon = Picture(*root, "Icon", look.icon, {0.5f, 0.5f}, {0, 0}, {110, 110});
    icon->raycastTarget = false;
    ticket->_icon = icon;
    ticket->_iconOn = look.icon;
    // The greyed picture is found by name, "shop/medical_kit_off" for the first ticket, so each
    // icon in the table needs a partner with this suffix.
    ticket->_iconOff = std::string(look.icon) + "_off";
    Engine::TextLabel* count = Label(*root, "Count", "", 40, {1, 0}, {6, -6}, {90, 50});
    count->raycastTarget = false;
    ticket->_labelCount = count;
    Engine::TextLabel* timer = Label(*root, "Timer", "", 32, {0.5f, 0}, {0, -44}, {200, 44}, kGold);
    timer->raycastTarget = false;
    ticket->_labelTimer = timer;
    HButton* add = Button(*root, "Add", {"button_plus", "", "button_plus", "", 40}, {1, 0}, {10, -10}, {64, 64});
    ticket->_add = add->_button.Get();
    root->SetActive(true);
    return ticket;
}

}  // namespace

HPBoosts* HPBoosts::Build(Engine::GameObject& uiRoot, ::UIHandler& host) {
    Engine::GameObject* root = UiBuilder::Fill(uiRoot, "HPBoosts");
    // Inactive while it is filled, because an active panel could start before its tickets are in
    // the list.
    root->SetActive(false);
    auto* panel = root->AddComponent<HPBoosts>();
    float y = kFirstY;
    for (const Look& look : kLooks) {
        panel->_tickets.emplace_back(BuildTicket(*root, look, y));
        y -= kStep;
    }
    host._panels.emplace_back(panel);
    root->SetActive(true);
    return panel;
}
