/*
 * Builds the monster window from two halves, the monster panel and the team section placed in its
 * team area, and joins them with callbacks: the panel asks the team to show itself for a unit, and
 * the team asks the panel to close. A host can open the window once the template is registered and
 * its name is listed.
 */
#include "scenes/MonsterWindow.h"

#include "battle/HutHooks.h"
#include "battle/MonsterInfo.h"
#include "battle/MonsterInfoBuilder.h"
#include "battle/MonsterView.h"
#include "heroes/TeamController.h"
#include "heroes/TeamTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "shell/ui/UIHandler.h"

#include <algorithm>

namespace {

constexpr const char* kTemplate = "HWMonsterInfo";

void Build(Engine::GameObject& root) {
    const MonsterInfoBuilder::Parts parts = MonsterInfoBuilder::Build(root);
    TeamController* team = BuildTeamSection(*parts.teamArea);
    // The tutorial's hand over the fight button is drawn over the team.
    if (Engine::GameObject* hand = parts.content->_handFightButton.Get()) hand->transform().SetAsLastSibling();
    // Both callbacks hold a Ref and test it on each call, so either half may be destroyed before
    // the other.
    parts.content->showTeam = [section = Engine::Ref<TeamController>(team)](MonsterView& unit, bool isBoss) {
        if (TeamController* t = section.Get()) t->Show(unit, isBoss);
    };
    // Sending the team tells the tutorial and closes the window.
    team->hideWindow = [content = Engine::Ref<MonsterInfo>(parts.content)] {
        if (HutHooks::Get().clickFight) HutHooks::Get().clickFight();
        if (MonsterInfo* c = content.Get()) c->HideUnitInfo();
    };
}

}  // namespace

void RegisterMonsterWindow(Engine::Runtime& runtime) { runtime.RegisterTemplate(kTemplate, Build); }

// Adding the window twice leaves a single entry.
void AddMonsterWindow(UIHandler& host) {
    if (std::find(host._windowsPrefabs.begin(), host._windowsPrefabs.end(), kTemplate) == host._windowsPrefabs.end())
        host._windowsPrefabs.emplace_back(kTemplate);
}
