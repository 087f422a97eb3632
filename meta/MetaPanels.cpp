#include "meta/MetaPanels.h"

#include "castle/BusinessManager.h"
#include "meta/DailyPrizesManager.h"
#include "platform/core/Ref.h"
#include "shell/ui/UIHandler.h"

void BuildMetaPanels(Engine::GameObject& /*ui*/, UIHandler& host) {
    BusinessManager::Hooks::Get().showDaily = [ref = Engine::Ref<UIHandler>(&host)] {
        UIHandler* h = ref.Get();
        return h && DailyPrizesManager::Trigger(*h);
    };
}
