/*
 * Fills the monster window from the tapped monster and its living hut mates. ShowUnitInfo
 * announces the pause, removes the old figures, gathers the group, then builds, scales and places
 * a figure for each monster that has a place, and finally writes the totals. BuildFigure records
 * each figure it makes, which is what Figure and Figures later return. Closing through
 * HideUnitInfo announces the resume before the window hides, while Hide sends no such event
 * itself.
 */
#include "battle/MonsterInfo.h"

#include "battle/Attack.h"
#include "battle/DamageTaker.h"
#include "battle/DefendersSpawner.h"
#include "battle/HutHooks.h"
#include "battle/MonsterView.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Runtime.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIArmature.h"
#include "shell/EventManager.h"
#include "shell/ui/Widget.h"

#include <algorithm>
#include <string>

namespace {

// A unit without an Attack component counts as 0.
int AttackOf(const MonsterView& unit) {
    const Attack* attack = unit.gameObject().GetComponentInChildren<Attack>(true);
    return attack ? attack->damage : 0;
}

int MaxHpOf(const MonsterView& unit) {
    const DamageTaker* taker = unit.gameObject().GetComponentInChildren<DamageTaker>(true);
    return taker ? taker->hitpoints : 0;
}

// The hut's monsters that are still there and alive, in spawn order.
std::vector<MonsterView*> LivingUnits(const DefendersSpawner& hut) {
    // Destroyed units and those flagged as dead are skipped. A unit with no DamageTaker counts as
    // living, but one without a MonsterView is left out.
    std::vector<MonsterView*> units;
    for (const Engine::Ref<Engine::GameObject>& ref : hut.Units()) {
        Engine::GameObject* go = ref.Get();
        if (!go) continue;
        const DamageTaker* taker = go->GetComponent<DamageTaker>();
        if (taker && taker->die) continue;
        if (auto* view = go->GetComponent<MonsterView>()) units.push_back(view);
    }
    return units;
}

}  // namespace

std::vector<Engine::GameObject*> MonsterInfo::Figures() const {
    std::vector<Engine::GameObject*> out;
    // Figures destroyed in the meantime are skipped, so the result can be shorter than the stored
    // list.
    for (const auto& f : _figures)
        if (f) out.push_back(f.Get());
    return out;
}

void MonsterInfo::ShowUnitInfo(UnitInfo* /*unitInfo*/, MonsterView* hv) {
    // The event and both hooks run before the null check below, so they happen even when no
    // monster is given.
    EventManager::TriggerEvent("ButtonPressed", &gameObject(), "PauseInfo");
    HutHooks& hooks = HutHooks::Get();
    if (hooks.setFightHand) hooks.setFightHand(_handFightButton.Get());
    if (hooks.showMonsterWindow) hooks.showMonsterWindow();

    _hv = hv;
    for (auto& f : _figures)
        if (f) Engine::Object::Destroy(f.Get());
    // Clearing at once keeps the figures of the last opening out of Figures().
    _figures.clear();
    _armature = nullptr;
    if (!hv) return;
    // Both values come from the tapped monster alone and are later multiplied by the group size:
    // three monsters of attack 10 and health 50 show 30 and 150.
    const int attack = AttackOf(*hv);
    const int hp = MaxHpOf(*hv);

    DefendersSpawner* hut = hv->ds();
    const std::vector<MonsterView*> units = hut ? LivingUnits(*hut) : std::vector<MonsterView*>{hv};
    const int n = static_cast<int>(units.size());
    // Only three figure places exist; the totals still count the whole group.
    const int laidOut = std::min(n, static_cast<int>(_offsets.size()));
    int level = 0;
    for (int i = 0; i < n; ++i) {
        MonsterView& unit = *units[static_cast<size_t>(i)];
        // Levels are stored from 0 and shown from 1, so three monsters stored at level 0 add up to
        // 3. Unlike attack and health, this is summed per monster.
        level += unit.Lvl() + 1;
        if (auto* label = unitName.Get()) label->SetText(unit.unitName);
        if (auto* label = classText.Get()) label->SetText(unit.ClassName);
        Engine::GameObject* figure = i < laidOut ? BuildFigure(unit) : nullptr;
        const DefendersSpawner* unitHut = unit.ds();
        const bool isBoss = unitHut && unitHut->spawnerName == "boss";
        OpenTeam(unit, isBoss);
        if (isBoss) {
            if (auto* bg = _bgEnemy.Get()) bg->SetSprite(_bgBoss);
            // Only a boss whose hut holds at most one monster gets this scale, set before the
            // division below so that both apply.
            if (figure && (!unitHut || unitHut->MaxNum() <= 1))
                figure->transform().SetLocalScale({bossScale, bossScale, 0});
        }
        if (figure) {
            const Engine::Vector3 s = figure->transform().localScale();
            // One figure divides by 1 and keeps its size; two or three divide by 1.8, so a scale
            // of 150 becomes about 83.3.
            const float shrink = std::min(static_cast<float>(laidOut), kGroupShrink);
            figure->transform().SetLocalScale({s.x / shrink, s.y / shrink, s.z / shrink});
            const Engine::Vector2 at = _offsets[static_cast<size_t>(laidOut - 1)][static_cast<size_t>(i)];
            figure->transform().SetLocalPosition({at.x, at.y, 0});
        }
        // The panel has to be active before PlayIdle, which does nothing for a figure that is
        // inactive in the hierarchy.
        gameObject().SetActive(true);
        if (figure) PlayIdle(*figure);
    }
    // With an empty group the loop never runs, so the panel is activated here and the totals read
    // 0.
    if (n == 0) gameObject().SetActive(true);
    // The product is widened to 64 bits, so a large group or stat can't overflow int.
    if (auto* label = attr1.Get()) label->SetText(std::to_string(static_cast<long long>(n) * attack));
    if (auto* label = attr2.Get()) label->SetText(std::to_string(static_cast<long long>(n) * hp));
    if (auto* label = lvlText.Get()) label->SetText(std::to_string(level));
}

void MonsterInfo::OpenTeam(MonsterView& unit, bool isBoss) {
    if (showTeam) showTeam(unit, isBoss);
}

Engine::GameObject* MonsterInfo::BuildFigure(MonsterView& unit) {
    // Without a parent no figure is built; the caller accepts null and still fills in the texts
    // and totals.
    Engine::Image* parent = primaryIcon.Get();
    if (!parent) return nullptr;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    Engine::GameObject* figure = nullptr;
    if (!unit.template_.empty() && runtime.HasTemplate(unit.template_)) {
        // A preview from a template keeps its own scale; figureScale applies only to the fallback
        // branch.
        figure = runtime.Instantiate(unit.template_, &parent->transform());
    } else {
        // No preview of its own: the window shows the monster's field figure.
        figure = Engine::GameObject::Create("Figure", &parent->transform());
        Engine::RectTransform::Of(*figure).SetSizeDelta({1, 1});
        if (auto* field = unit.gameObject().GetComponentInChildren<Engine::ArmatureComponent>(true)) {
            auto* armature = figure->AddComponent<Engine::UIArmature>();
            armature->raycastTarget = false;
            armature->SetFigure(field->animation().figure());
        } else if (auto* sprite = unit.gameObject().GetComponentInChildren<Engine::SpriteRenderer>(true)) {
            // A figure drawn by a picture (the chest) shows that picture.
            auto* picture = figure->AddComponent<Engine::Image>();
            picture->SetSprite(sprite->sprite);
            picture->raycastTarget = false;
            Engine::RectTransform::Of(*figure).SetSizeDelta(sprite->size);
        }
        figure->transform().SetLocalScale({figureScale, figureScale, 1});
    }
    // Overwritten for each monster, so Figure() returns the last one built.
    _armature = figure;
    _figures.emplace_back(figure);
    return figure;
}

void MonsterInfo::PlayIdle(Engine::GameObject& figure) {
    if (!figure.activeInHierarchy()) return;
    auto* armature = figure.GetComponentInChildren<Engine::UIArmature>();
    if (!armature) return;
    Engine::ArmaturePlayer& player = armature->animation();
    // Data sets differ in the case of this name, so the lower-case one is tried first.
    player.Play(player.HasAnimation("idle") ? "idle" : "Idle");
}

void MonsterInfo::HideUnitInfo() {
    EventManager::TriggerEvent("ButtonPressed", &gameObject(), "ResumeInfo");
    Hide();
}

void MonsterInfo::Hide() {
    if (Widget* window = _window.Get()) window->Hide();
}
