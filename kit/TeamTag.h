#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace WickerTools {

// A team marker: the object's team and, when above 0, the one team it treats
// as its enemy.
class TeamTag : public Engine::Component {
public:
    int teamId = 0;
    int enemyId = 0;
};

// Friend-or-enemy tests on team tags. Every operation does nothing, or gives
// false, when an object or a tag it needs is missing. The enemy test is not
// symmetric: a left tag with an enemyId names exactly one enemy team.
class TeamTagStatics {
public:
    static void SetTeamTag(Engine::GameObject* a_go, int a_teamId);
    static void SetTeamTag(Engine::GameObject* a_go, const Engine::GameObject* a_instigator);
    static void SetTeamTag(Engine::GameObject* a_go, int a_teamId, int a_enemyId);

    static bool IsFriendlyTeam(const Engine::GameObject* a_left, const Engine::GameObject* a_right);
    static bool IsFriendlyTeam(const Engine::GameObject* a_left, const TeamTag* a_rightTag);

    static bool IsEnemyTeam(const TeamTag* a_leftTag, const TeamTag* a_rightTag);
    static bool IsEnemyTeam(const Engine::GameObject* a_left, const TeamTag* a_rightTag);
    static bool IsEnemyTeam(const TeamTag* a_leftTag, const Engine::GameObject* a_right);
    static bool IsEnemyTeam(const Engine::GameObject* a_left, const Engine::GameObject* a_right);

private:
    static TeamTag* TagOf(const Engine::GameObject* go) { return go ? go->GetComponent<TeamTag>() : nullptr; }
};

}  // namespace WickerTools
