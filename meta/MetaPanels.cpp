/*
 * Builds the wheel of fortune and the quests into one ticket group, and routes the business
 * manager's daily prize check to the window host through a global hook.
 */
#include "meta/MetaPanels.h"

#include "castle/BusinessManager.h"
#include "meta/DailyPrizesManager.h"
#include "meta/QuestsBuilder.h"
#include "meta/WheelOfFortuneBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "shell/ui/UIHandler.h"
#include "shell/ui/UiBuilder.h"

void BuildMetaPanels(Engine::GameObject& ui, UIHandler& host) {
    // The hook can outlive the host, so it holds a Ref; once the host is gone it answers false.
    BusinessManager::Hooks::Get().showDaily = [ref = Engine::Ref<UIHandler>(&host)] {
        UIHandler* h = ref.Get();
        return h && DailyPrizesManager::Trigger(*h);
    };
    Engine::GameObject* tickets = UiBuilder::Fill(ui, "MetaTickets");
    if (!host._leftGroup) host._leftGroup = tickets;
    WheelOfFortuneBuilder::Build(ui, host, *tickets);
    QuestsBuilder::Build(ui, host, *tickets);
}
