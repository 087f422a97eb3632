/*
 * Shows a quest ticket on the HUD and opens the quests panel when it is tapped. Awake links the
 * button and looks up the UIHandler that Click later asks for the panel, Start decides once
 * whether the ticket appears, and Update keeps the mark current.
 */
#include "meta/TicketQuests.h"

#include "battle/LevelBuilder.h"
#include "meta/HPQuests.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "shell/GameData.h"
#include "shell/Saver.h"
#include "shell/ui/UIHandler.h"

void TicketQuests::Awake() {
    if (Engine::Button* b = _button.Get()) b->onClick += Engine::Delegate<>(this, &TicketQuests::Click);
    _uiHandler = Engine::Runtime::Current().FindObjectOfType<UIHandler>();
}

void TicketQuests::Start() {
    const Saver* saver = Game::Data::saver;
    // Without a saver the ticket is hidden, as it is at level 0.
    if (Engine::GameObject* t = _ticket.Get()) t->SetActive(saver && saver->level > 0 && !LevelBuilder::IsBossLevel());
}

void TicketQuests::Update() {
    if (Engine::GameObject* m = _mark.Get()) m->SetActive(HPQuests::AvailableQuests > 0);
}

void TicketQuests::Click() {
    if (UIHandler* host = _uiHandler.Get())
        if (HPQuests* quests = host->GetPanel<HPQuests>()) quests->Show();
}
