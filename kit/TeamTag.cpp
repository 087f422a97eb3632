/*
 * Looks up the TeamTag component of each object through TagOf, then copies or compares the
 * integers in it. The overloads that take objects forward to one that takes tags, so a missing
 * object and a missing tag both arrive as null and are handled in one place.
 */
#include "kit/TeamTag.h"

namespace WickerTools {

void TeamTagStatics::SetTeamTag(Engine::GameObject* a_go, int a_teamId) {
    if (TeamTag* tag = TagOf(a_go)) tag->teamId = a_teamId;
}

void TeamTagStatics::SetTeamTag(Engine::GameObject* a_go, const Engine::GameObject* a_instigator) {
    TeamTag* tag = TagOf(a_go);
    // Both tags are found before the first write, so a missing one leaves the target's old pair
    // whole instead of half copied.
    const TeamTag* from = TagOf(a_instigator);
    if (!tag || !from) return;
    tag->teamId = from->teamId;
    tag->enemyId = from->enemyId;
}

void TeamTagStatics::SetTeamTag(Engine::GameObject* a_go, int a_teamId, int a_enemyId) {
    if (TeamTag* tag = TagOf(a_go)) {
        tag->teamId = a_teamId;
        tag->enemyId = a_enemyId;
    }
}

bool TeamTagStatics::IsFriendlyTeam(const Engine::GameObject* a_left, const Engine::GameObject* a_right) {
    return IsFriendlyTeam(a_left, TagOf(a_right));
}

bool TeamTagStatics::IsFriendlyTeam(const Engine::GameObject* a_left, const TeamTag* a_rightTag) {
    const TeamTag* left = TagOf(a_left);
    return left && a_rightTag && left->teamId == a_rightTag->teamId;
}

bool TeamTagStatics::IsEnemyTeam(const TeamTag* a_leftTag, const TeamTag* a_rightTag) {
    if (!a_leftTag || !a_rightTag) return false;
    // Without a named enemy every other team is hostile. With teamId 1 and enemyId 3, team 3 is an
    // enemy, while team 2 is neither friend nor enemy.
    if (a_leftTag->enemyId <= 0) return a_leftTag->teamId != a_rightTag->teamId;
    return a_leftTag->enemyId == a_rightTag->teamId;
}

bool TeamTagStatics::IsEnemyTeam(const Engine::GameObject* a_left, const TeamTag* a_rightTag) {
    return IsEnemyTeam(TagOf(a_left), a_rightTag);
}

bool TeamTagStatics::IsEnemyTeam(const TeamTag* a_leftTag, const Engine::GameObject* a_right) {
    return IsEnemyTeam(a_leftTag, TagOf(a_right));
}

bool TeamTagStatics::IsEnemyTeam(const Engine::GameObject* a_left, const Engine::GameObject* a_right) {
    return IsEnemyTeam(TagOf(a_left), TagOf(a_right));
}

}  // namespace WickerTools
